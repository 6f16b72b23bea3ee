#pragma once
// A bool that may arrive later: a provider's initialisation answers with one, complete at once
// or completed afterwards (on the main thread). Whoever waits adds a continuation; it runs when
// the value is set, or at once when it already is.
#include <functional>
#include <memory>
#include <vector>

namespace Corvane::Advertisements {

class AsyncBool {
 public:
  // A result that is already there.
  static AsyncBool Completed(bool value) {
    AsyncBool result;
    result.Complete(value);
    return result;
  }

  bool IsComplete() const { return state->complete; }
  bool Value() const { return state->value; }

  // Sets the value once (later calls do nothing) and runs the continuations, in order.
  void Complete(bool value) const {
    if (state->complete) return;
    state->complete = true;
    state->value = value;
    auto continuations = std::move(state->continuations);
    for (auto& continuation : continuations) continuation(value);
  }
  void Then(std::function<void(bool)> continuation) const {
    if (state->complete) {
      continuation(state->value);
    } else {
      state->continuations.push_back(std::move(continuation));
    }
  }

 private:
  struct State {
    bool complete = false;
    bool value = false;
    std::vector<std::function<void(bool)>> continuations;
  };
  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace Corvane::Advertisements
