/*
 * Each row extends a run of matching cells per column, then a stack of columns with strictly
 * rising runs finds the widest rectangle for each run.
 */
#include "generation/LargestRectangle.h"

#include <vector>

namespace Gridwright {

Engine::Rect LargestRectangle(const CellGrid& cells, int value) {
  const int width = cells.Width();
  const int height = cells.Height();
  std::vector<int> run(static_cast<size_t>(width), 0);
  std::vector<int> stack;
  stack.reserve(static_cast<size_t>(width) + 1);
  int bestArea = 0;
  Engine::Rect best;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) run[static_cast<size_t>(x)] = cells(x, y) == value ? run[static_cast<size_t>(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= width; ++x) {
      // The extra column past the edge has height 0, which pops every column still on the stack.
      const int h = x < width ? run[static_cast<size_t>(x)] : 0;
      while (!stack.empty() && run[static_cast<size_t>(stack.back())] >= h) {
        const int top = run[static_cast<size_t>(stack.back())];
        stack.pop_back();
        // Runs 3, 1, 2: at x = 3 column 1 pops last, so left is 0 and the area is 1 * 3.
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const int area = top * (x - left);
        if (area > bestArea) {
          bestArea = area;
          best = Engine::Rect(static_cast<float>(left), static_cast<float>(y - top + 1),
                              static_cast<float>(x - left), static_cast<float>(top));
        }
      }
      stack.push_back(x);
    }
  }
  return best;
}

}  // namespace Gridwright
