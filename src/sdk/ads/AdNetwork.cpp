/*
 * Simulates an ad network as a list of timed work. Loading or showing an ad does not raise an
 * event directly: it queues work with a due time, and a pump job on the background executor later
 * applies the work that is due and raises its events. Ad objects reach the shared core through a
 * weak pointer, while queued work holds its ad strongly, so the two do not keep each other alive
 * for good. The core's lock guards ad states, the waiting list and the counters; the clock is read
 * before the lock is taken, and handlers run after it is released.
 */
#include "sdk/ads/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/core/Executor.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/NetworkCore.h"

namespace Sdk::Ads {
namespace {

bool IsTestUnit(const std::string& unit) {
  return unit == AdNetwork::TestBannerUnit || unit == AdNetwork::TestInterstitialUnit ||
         unit == AdNetwork::TestRewardedUnit;
}

// Non-finite values need their own test because std::clamp and std::max hand a NaN straight back.
// A fill rate of 1.5 becomes 1, while an infinite or NaN one becomes 0; a latency of -20 becomes
// 0.
AdNetworkSettings Clamped(AdNetworkSettings settings) {
  settings.fillRate = std::isfinite(settings.fillRate) ? std::clamp(settings.fillRate, 0.0, 1.0) : 0.0;
  settings.latencyMs = std::max(settings.latencyMs, 0);
  settings.showDurationSeconds =
      std::isfinite(settings.showDurationSeconds) ? std::max(settings.showDurationSeconds, 0.0) : 0.0;
  return settings;
}

// Never destroyed: work on other threads may still reach the network while the process exits.
std::unique_ptr<AdNetwork>& Installed() {
  static auto* slot = new std::unique_ptr<AdNetwork>();
  return *slot;
}

// The cores by number. The pump job carries a core's number, not a pointer: a number is copied
// into the job without an allocation, and a job still queued after its network went finds
// nothing.
struct Pumps {
  std::mutex mutex;
  // Raised before it is handed out, so the first core gets 1 and 0 can mean that a core has no
  // number yet.
  uint64_t lastId = 0;
  // Weak, so that being listed here does not keep a core alive.
  std::unordered_map<uint64_t, std::weak_ptr<NetworkCore>> cores;
};

Pumps& PumpRegistry() {
  static auto* pumps = new Pumps();  // never destroyed: jobs on other threads may still look
  return *pumps;
}

void PumpCore(uint64_t id) {
  // Declared outside the locked block on purpose. If this turns out to be the last owner, the
  // core's destructor runs after the registry lock is released; it takes that same lock and would
  // otherwise deadlock.
  std::shared_ptr<NetworkCore> core;
  {
    Pumps& pumps = PumpRegistry();
    const std::lock_guard lock(pumps.mutex);
    const auto found = pumps.cores.find(id);
    if (found != pumps.cores.end()) core = found->second.lock();
  }
  if (core) core->Pump();
}

}  // namespace

// ---- the shared part ----

NetworkCore::NetworkCore(const AdNetworkSettings& settings, AdNetwork::Clock clock)
    : settings(settings), clock(std::move(clock)), random(settings.seed) {}

// A core that never queued a pump job has no entry to remove.
NetworkCore::~NetworkCore() {
  if (pumpId == 0) return;
  Pumps& pumps = PumpRegistry();
  const std::lock_guard lock(pumps.mutex);
  pumps.cores.erase(pumpId);
}

// A given clock wins; without one the time is whatever PublishTime stored last, so it stands still
// between publications.
double NetworkCore::Now() const { return clock ? clock() : published.load(std::memory_order_acquire); }

void NetworkCore::PublishTime(double seconds) { published.store(seconds, std::memory_order_release); }

// Comes first in Register, Load and Show, before the time is read, so a call on the main thread
// works with the current frame's time. The exchange lets just the first call ask for the overlay.
void NetworkCore::Touch() {
  if (Engine::MainThread::IsCurrent()) PublishTime(Engine::Time::UnscaledTimeAsDouble());
  if (!overlayWanted.exchange(true)) AdOverlay::Request(shared_from_this());
}

// The caller must hold the lock. The running number settles the order of work that falls due at
// the same moment.
void NetworkCore::Queue(Work work) {
  work.order = nextOrder++;
  waiting.push_back(std::move(work));
}

double NetworkCore::NextDraw() {
  // splitmix64: the same draws for the same seed on every platform.
  random += 0x9E3779B97F4A7C15ull;
  uint64_t z = random;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them to 0 up to but not
  // including 1. A draw is therefore always below a fill rate of 1 and never below a fill rate of
  // 0.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

void NetworkCore::Register(AdObject& ad) {
  Touch();
  const std::lock_guard lock(mutex);
  ++created[ad.adUnitId];
  // Weak, so a banner its owner has dropped simply stops being found by View.
  if (ad.kind == AdKind::Banner) banners.push_back(ad.weak_from_this());
}

void NetworkCore::Load(AdObject& ad) {
  Touch();
  const double now = Now();
  const std::lock_guard lock(mutex);
  // Counted before the early returns, so requests that start nothing still show up here but not in
  // loadsStarted.
  ++loadsAsked[ad.adUnitId];
  if (ad.loadUnderWay) return;  // the load under way answers this one too
  // A banner may reload while it is loaded. The other kinds must be idle, so a loaded or showing
  // ad keeps its state and no event follows.
  if (ad.kind != AdKind::Banner && ad.state != AdObject::State::Idle) return;
  ad.hidden = false;
  ad.loadUnderWay = true;
  ++loadsStarted[ad.adUnitId];
  // The answer is settled now and merely delivered later: with a latency of 500 ms, a load asked
  // at 10.0 is due at 10.5.
  Work work{.due = now + settings.latencyMs / 1000.0, .what = What::LoadDone, .ad = ad.shared_from_this()};
  const auto fault = faults.find(ad.adUnitId);
  if (fault != faults.end() && fault->second.failLoads) {
    work.message = AdNetwork::UnitFailsMessage;
  } else if ((settings.testUnitsAlwaysFill && IsTestUnit(ad.adUnitId)) || NextDraw() < settings.fillRate) {
    work.filled = true;
  } else {
    work.message = AdNetwork::NoFillMessage;
  }
  Queue(std::move(work));
}

bool NetworkCore::IsLoaded(const AdObject& ad) const {
  const std::lock_guard lock(mutex);
  return ad.state == AdObject::State::Loaded;
}

void NetworkCore::Show(AdObject& ad) {
  Touch();
  const double now = Now();
  const std::lock_guard lock(mutex);
  // A refusal leaves the state alone, so an ad that was loaded while another one is on screen
  // stays loaded and can be shown afterwards.
  if (ad.state != AdObject::State::Loaded || onScreen) {
    Queue({.due = now, .what = What::ShowFailed, .ad = ad.shared_from_this(), .message = AdNetwork::NotReadyMessage});
    return;
  }
  const auto fault = faults.find(ad.adUnitId);
  if (fault != faults.end() && fault->second.failShows) {
    ad.state = AdObject::State::Idle;  // the ad is spent
    Queue({.due = now, .what = What::ShowFailed, .ad = ad.shared_from_this(), .message = AdNetwork::ShowFailsMessage});
    return;
  }
  ad.state = AdObject::State::Showing;
  onScreen = ad.shared_from_this();
  // Both ends of the show are queued at once. With a show time of 0 they are due together, and the
  // queue order still puts the opening first.
  Queue({.due = now, .what = What::Opened, .ad = onScreen});
  Queue({.due = now + settings.showDurationSeconds, .what = What::ShowEnd, .ad = onScreen});
}

void NetworkCore::Hide(AdObject& ad) {
  const std::lock_guard lock(mutex);
  ad.hidden = true;
}

void NetworkCore::SetFaults(const std::string& unit, UnitFaults unitFaults) {
  const std::lock_guard lock(mutex);
  faults[unit] = unitFaults;
}

// The counters are looked up with find, so asking about an unknown unit gives 0 without adding an
// entry.
int NetworkCore::AdsCreated(const std::string& unit) const {
  const std::lock_guard lock(mutex);
  const auto found = created.find(unit);
  return found == created.end() ? 0 : found->second;
}

int NetworkCore::LoadsAsked(const std::string& unit) const {
  const std::lock_guard lock(mutex);
  const auto found = loadsAsked.find(unit);
  return found == loadsAsked.end() ? 0 : found->second;
}

int NetworkCore::LoadsStarted(const std::string& unit) const {
  const std::lock_guard lock(mutex);
  const auto found = loadsStarted.find(unit);
  return found == loadsStarted.end() ? 0 : found->second;
}

bool NetworkCore::IsShowing() const {
  const std::lock_guard lock(mutex);
  return onScreen != nullptr;
}

// Brings the waiting end of the show forward instead of closing directly, so closing takes the
// same path as a show that ran out. An ad shown at 10 for 5 seconds and closed at 12 has its end
// moved from 15 to 12 and marked early, which withholds the reward.
void NetworkCore::CloseShown() {
  const double now = Now();
  {
    const std::lock_guard lock(mutex);
    for (Work& work : waiting)
      if (work.what == What::ShowEnd && work.ad == onScreen) {
        work.due = std::min(work.due, now);
        work.early = true;
      }
  }
  KickPump();
}

void NetworkCore::KickPump() {
  {
    const std::lock_guard lock(mutex);
    if (waiting.empty()) return;
  }
  // At most one job waits at a time; further kicks do nothing until that job starts and clears the
  // flag.
  if (pumpQueued.exchange(true)) return;
  if (pumpId == 0) {  // the main thread's first kick gives the core its number
    Pumps& pumps = PumpRegistry();
    const std::lock_guard lock(pumps.mutex);
    pumpId = ++pumps.lastId;
    pumps.cores.emplace(pumpId, weak_from_this());
  }
  Engine::Executors::Background().Run([id = pumpId] { PumpCore(id); });
}

void NetworkCore::Pump() {
  // Cleared before the list is examined, so that work queued from here on can get a job of its
  // own.
  pumpQueued.store(false);
  const double now = Now();
  std::vector<Work> due;
  {
    const std::lock_guard lock(mutex);
    due.swap(dueSpare);
    // The due work leaves the list, the rest keeps its order; nothing is allocated once the
    // lists have grown.
    size_t kept = 0;
    // Compacts in place. If the first and third of four entries are due, the second moves to slot
    // 0 and the fourth to slot 1, and the last two slots are erased.
    for (size_t i = 0; i < waiting.size(); ++i) {
      if (waiting[i].due <= now) {
        due.push_back(std::move(waiting[i]));
      } else {
        if (kept != i) waiting[kept] = std::move(waiting[i]);
        ++kept;
      }
    }
    waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(kept), waiting.end());
    std::sort(due.begin(), due.end(),
              [](const Work& a, const Work& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // States change for the whole batch before any handler runs. A loaded handler already sees the
    // ad as loaded, and a closed handler finds it idle and may load it again.
    for (const Work& work : due) {
      AdObject& ad = *work.ad;
      if (work.what == What::LoadDone) {
        ad.loadUnderWay = false;
        // A failed load leaves the state as it was, so a banner whose reload fails remains loaded.
        if (work.filled) ad.state = AdObject::State::Loaded;
      } else if (work.what == What::ShowEnd) {
        ad.state = AdObject::State::Idle;
        if (onScreen == work.ad) onScreen.reset();
      }
    }
  }
  // Outside the lock: handlers may call back into the network.
  for (const Work& work : due) {
    AdObject& ad = *work.ad;
    switch (work.what) {
      case What::LoadDone:
        if (work.filled) {
          ad.RaiseLoaded();
        } else {
          ad.RaiseFailedToLoad(work.message);
        }
        break;
      case What::Opened: ad.RaiseOpening(); break;
      case What::ShowFailed: ad.RaiseFailedToShow(work.message); break;
      case What::ShowEnd:
        if (ad.kind == AdKind::Rewarded && !work.early) ad.RaiseEarnedReward(Reward{});
        ad.RaiseClosed();
        break;
    }
  }
  // Lets go of the ads while the lock is free, since this may destroy one whose owner has already
  // gone. The emptied buffer is then handed back for the next pump if it is the larger one.
  due.clear();
  const std::lock_guard lock(mutex);
  if (dueSpare.capacity() < due.capacity()) dueSpare.swap(due);
}

// Fills a view the caller owns. The kind and the unit names are written only when there is
// something to show, so read them only if the matching flag is set.
void NetworkCore::View(OverlayView& view) const {
  const double now = Now();
  view.showing = false;
  view.secondsLeft = 0.0;
  view.banner = false;
  const std::lock_guard lock(mutex);
  if (onScreen) {
    view.showing = true;
    view.kind = onScreen->kind;
    view.unit = onScreen->adUnitId;
    for (const Work& work : waiting)
      if (work.what == What::ShowEnd && work.ad == onScreen) view.secondsLeft = std::max(work.due - now, 0.0);
  }
  // Searches from the newest banner back, so the latest one that is loaded and not hidden wins.
  for (auto banner = banners.rbegin(); banner != banners.rend(); ++banner) {
    const auto ad = banner->lock();
    if (ad && ad->state == AdObject::State::Loaded && !ad->hidden) {
      view.banner = true;
      view.bannerUnit = ad->adUnitId;
      break;
    }
  }
}

// ---- the ad objects ----

AdObject::AdObject(AdKind kind, std::string adUnitId) : kind(kind), adUnitId(std::move(adUnitId)) {}

// Once the core is gone, this and the calls below quietly do nothing, and Loaded answers false.
void AdObject::StartLoad() {
  if (const auto core = network.lock()) core->Load(*this);
}
bool AdObject::Loaded() const {
  const auto core = network.lock();
  return core && core->IsLoaded(*this);
}
void AdObject::StartShow() {
  if (const auto core = network.lock()) core->Show(*this);
}
void AdObject::HideView() {
  if (const auto core = network.lock()) core->Hide(*this);
}

// Cannot be done in the constructor: the core takes a weak pointer to a banner, which would be
// empty before a shared pointer owns the object.
void AdObject::AttachToCurrentNetwork() {
  const auto& core = AdNetwork::Current().Core();
  network = core;
  core->Register(*this);
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(AdKind::Banner, std::move(adUnitId)), size(size), position(position) {}
std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<BannerView> ad(new BannerView(std::move(adUnitId), size, position));
  ad->AttachToCurrentNetwork();
  return ad;
}
void BannerView::LoadAd(const AdRequest& /*request*/) { StartLoad(); }
void BannerView::Hide() { HideView(); }

InterstitialAd::InterstitialAd(std::string adUnitId) : AdObject(AdKind::Interstitial, std::move(adUnitId)) {}
std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
  std::shared_ptr<InterstitialAd> ad(new InterstitialAd(std::move(adUnitId)));
  ad->AttachToCurrentNetwork();
  return ad;
}
void InterstitialAd::LoadAd(const AdRequest& /*request*/) { StartLoad(); }

RewardedAd::RewardedAd(std::string adUnitId) : AdObject(AdKind::Rewarded, std::move(adUnitId)) {}
std::shared_ptr<RewardedAd> RewardedAd::Create(std::string adUnitId) {
  std::shared_ptr<RewardedAd> ad(new RewardedAd(std::move(adUnitId)));
  ad->AttachToCurrentNetwork();
  return ad;
}
void RewardedAd::LoadAd(const AdRequest& /*request*/) { StartLoad(); }

// ---- the network ----

AdNetwork::AdNetwork(AdNetworkSettings settings, Clock clock)
    : settings(Clamped(settings)), core(std::make_shared<NetworkCore>(this->settings, std::move(clock))) {}

AdNetwork::~AdNetwork() { AdOverlay::RemoveFor(core.get()); }

AdNetwork& AdNetwork::Install(AdNetworkSettings settings, Clock clock) {
  // The old network goes first, so its overlay is removed before the new network is built.
  // References to the old one are invalid from here on.
  Reset();
  Installed() = std::make_unique<AdNetwork>(settings, std::move(clock));
  return *Installed();
}

AdNetwork& AdNetwork::Current() {
  if (!Installed()) Install();
  return *Installed();
}

void AdNetwork::Reset() { Installed().reset(); }

void AdNetwork::SetUnitFaults(const std::string& adUnitId, UnitFaults faults) { core->SetFaults(adUnitId, faults); }
int AdNetwork::AdsCreated(const std::string& adUnitId) const { return core->AdsCreated(adUnitId); }
int AdNetwork::LoadsAsked(const std::string& adUnitId) const { return core->LoadsAsked(adUnitId); }
int AdNetwork::LoadsStarted(const std::string& adUnitId) const { return core->LoadsStarted(adUnitId); }
bool AdNetwork::IsShowingAd() const { return core->IsShowing(); }
void AdNetwork::CloseShownAd() { core->CloseShown(); }

}  // namespace Sdk::Ads
