#include "app/GenerateOutput.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "generation/IslandLayout.h"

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
  if (failure == 0 && !text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
    failure = errno != 0 ? errno : EIO;
  }
  text.clear();
}

bool Output::Finish(std::string& error) {
  Flush();
  // Short pieces wait in stdio's buffer, so a full disk may only show on the flush.
  errno = 0;
  if (failure == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) failure = errno != 0 ? errno : EIO;
  if (failure == 0) return true;
  error = std::system_category().message(failure);
  return false;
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

void PrintTiles(Output& output, const Gridwright::CellGrid& cells) {
  // Chosen cell by cell rather than listed first: a list of every tile of the largest island
  // would take more memory than its grid.
  for (int x = 0; x < cells.Width(); ++x) {
    for (int y = 0; y < cells.Height(); ++y) {
      if (cells(x, y) == 0) continue;
      const auto tile = Gridwright::ChooseTile(Gridwright::GetNeighbourConfiguration(cells, x, y));
      if (!tile) continue;
      std::string& out = output.Text();
      AppendInt(out, x);
      out.push_back(' ');
      AppendInt(out, y);
      out.push_back(' ');
      out += Gridwright::TileKindName(tile->kind);
      out.push_back(' ');
      AppendInt(out, tile->angle);
      out.push_back('\n');
    }
  }
}

}  // namespace Delvon::App::Generate
