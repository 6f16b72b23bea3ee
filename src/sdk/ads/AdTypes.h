#pragma once
// Small types of the simulated ad network: requests, banner size and place, rewards, and the
// events its ad objects raise.
//
// Events are raised on the network's own thread (see AdNetwork.h), so a handler must not touch
// game state: it hands its work to the main thread. Adding a handler and raising are safe from
// any thread; a handler added while an event is being raised is called from the next raise on.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Sdk::Ads {

// What an ad is asked for with. The network needs nothing from it: the game asks for plain ads
// with no keywords, targeting or extras.
struct AdRequest {};

class AdRequestBuilder {
 public:
  AdRequest Build() const { return AdRequest{}; }
};

// The standard phone banner: 320 x 50 units.
enum class AdSize { Banner };
enum class AdPosition { Bottom };

struct Reward {
  std::string type = "coins";
  double amount = 1.0;
};

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(Handler handler) {
    if (!handler) return;
    const std::lock_guard lock(mutex);
    handlers.push_back(std::move(handler));
  }
  void Raise(const Args&... args) const {
    std::vector<Handler> copy;
    {
      const std::lock_guard lock(mutex);
      copy = handlers;
    }
    for (const Handler& handler : copy) handler(args...);
  }

 private:
  mutable std::mutex mutex;
  std::vector<Handler> handlers;
};

}  // namespace Sdk::Ads
