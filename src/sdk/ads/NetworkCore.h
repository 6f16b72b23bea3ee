#pragma once
// The part of the simulated ad network that its threads share: settings, the generator, the
// work waiting for its time, and the ad objects' states, all behind one lock. The ad objects,
// the pump on the background executor and the overlay on the main thread reach it through a
// shared pointer, so work still queued when the network is reset finds it alive.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/ads/AdNetwork.h"

namespace Sdk::Ads {

// What the overlay draws, read once a frame.
struct OverlayView {
  bool showing = false;
  AdKind kind = AdKind::Interstitial;
  std::string unit;
  double secondsLeft = 0.0;
  bool banner = false;
  std::string bannerUnit;
};

class NetworkCore : public std::enable_shared_from_this<NetworkCore> {
 public:
  NetworkCore(const AdNetworkSettings& settings, AdNetwork::Clock clock);
  ~NetworkCore();

  void Register(AdObject& ad);
  void Load(AdObject& ad);
  bool IsLoaded(const AdObject& ad) const;
  void Show(AdObject& ad);
  void Hide(AdObject& ad);

  void SetFaults(const std::string& unit, UnitFaults faults);
  int AdsCreated(const std::string& unit) const;
  int LoadsStarted(const std::string& unit) const;
  int LoadsAsked(const std::string& unit) const;
  bool IsShowing() const;
  void CloseShown();

  // Main thread: publishes the unscaled time for the default clock.
  void PublishTime(double seconds);
  // Main thread, once a frame: hands one pump to the executor when work waits and none is queued.
  void KickPump();
  // The network's thread: raises the events that are due, in the order they fell due.
  void Pump();
  // Fills `view` in place (its strings keep their memory from frame to frame).
  void View(OverlayView& view) const;

  // Whether the overlay exists or its creation has been posted (so it is asked for once).
  std::atomic<bool> overlayWanted{false};

 private:
  enum class What { LoadDone, Opened, ShowFailed, ShowEnd };
  struct Work {
    double due = 0.0;
    uint64_t order = 0;
    What what = What::LoadDone;
    std::shared_ptr<AdObject> ad;
    bool filled = false;
    bool early = false;
    std::string message;
  };

  double Now() const;
  void Touch();  // publishes the time and asks for the overlay when called on the main thread
  void Queue(Work work);  // lock held
  double NextDraw();      // lock held; uniform in [0, 1)

  const AdNetworkSettings settings;
  const AdNetwork::Clock clock;
  std::atomic<double> published{0.0};
  std::atomic<bool> pumpQueued{false};

  mutable std::mutex mutex;
  uint64_t random = 0;
  uint64_t nextOrder = 0;
  std::vector<Work> waiting;
  std::map<std::string, UnitFaults> faults;
  std::map<std::string, int> created;
  std::map<std::string, int> loadsStarted;
  std::map<std::string, int> loadsAsked;
  std::shared_ptr<AdObject> onScreen;
  std::vector<std::weak_ptr<AdObject>> banners;
  std::vector<Work> dueSpare;  // the pump's list of due work, kept for its memory

  // The number the pump job carries to find this core (0: not yet given one).
  uint64_t pumpId = 0;
};

}  // namespace Sdk::Ads
