#include "app/GenerateOutput.h"

#include <charconv>
#include <cstdio>

namespace Delvon::App::Generate {
namespace {

// The shortest digits that read back as the same float, never in exponent form.
void AppendFloat(std::string& out, float value) {
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  out.append(digits, result.ptr);
}

void AppendInt(std::string& out, long long value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

}  // namespace

void Output::Flush() {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
  text.clear();
}

void PrintCells(Output& output, const Gridwright::CellGrid& cells) {
  for (int y = 0; y < cells.Height(); ++y) {
    std::string& out = output.Text();
    for (int x = 0; x < cells.Width(); ++x) {
      const int value = cells(x, y);
      out.push_back(value >= 0 && value <= 9 ? static_cast<char>('0' + value) : '?');
    }
    out.push_back('\n');
  }
}

void PrintPoints(Output& output, const std::vector<Engine::Vector2>& points) {
  for (const Engine::Vector2& p : points) {
    std::string& out = output.Text();
    AppendFloat(out, p.x);
    out.push_back(' ');
    AppendFloat(out, p.y);
    out.push_back('\n');
  }
}

void PrintTiles(Output& output, const std::vector<Gridwright::TilePlacement>& tiles) {
  for (const Gridwright::TilePlacement& tile : tiles) {
    std::string& out = output.Text();
    AppendInt(out, tile.x);
    out.push_back(' ');
    AppendInt(out, tile.y);
    out.push_back(' ');
    out += Gridwright::TileKindName(tile.kind);
    out.push_back(' ');
    AppendInt(out, tile.angle);
    out.push_back('\n');
  }
}

}  // namespace Delvon::App::Generate
