#pragma once
// Something that goes quiet when the level time runs out; the level timer calls LevelEnd() on
// it. The digging vibrations implement it, so the timer does not depend on the presentation.
namespace Delvon::Digging {

class ILevelEndHandler {
 public:
  virtual void LevelEnd() = 0;

 protected:
  ~ILevelEndHandler() = default;
};

}  // namespace Delvon::Digging
