/*
 * Declares the command-line options that fill a GenerateOptions, and the checks that judge their
 * raw text. The Add functions bind each option to a field by reference, so the struct must outlive
 * the parse. A check reads the text with ParseWhole or ParseReal and answers with an empty string
 * to accept it, or with the message to show.
 */
#include "app/GenerateOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>
#include <system_error>

#include "app/CommandLine.h"

namespace Delvon::App::Generate {
namespace {

// Succeeds only when the number uses up the whole text: "12" passes, while "12x", "12.5", "+12",
// an empty text and a value too large for T all give nullopt.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Takes exponent forms such as "1e3", but also "inf" and "nan", so callers that need a finite
// number must test for it.
std::optional<double> ParseReal(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Gives the shortest digits that read back as the same double, so a limit of 0.5 shows as "0.5"
// and not "0.500000".
std::string RealText(double value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

}  // namespace

// The limits are long long so that UINT32_MAX fits and 4294967296 is still reported as above it. A
// number beyond long long fails to parse and is called not a whole number.
CLI::Validator WholeBetween(long long min, long long max) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        const std::optional<long long> value = ParseWhole<long long>(text);
        if (!value) return text + " is not a whole number";
        if (*value < min) return text + " is below " + std::to_string(min);
        if (*value > max) return text + " is above " + std::to_string(max);
        return {};
      },
      "");
}

CLI::Validator RealBetween(double min, double max, bool aboveMin) {
  return CLI::Validator(
      [min, max, aboveMin](std::string& text) -> std::string {
        const std::optional<double> value = ParseReal(text);
        if (!value || !std::isfinite(*value)) return text + " is not a finite number";
        // Only this test shuts out min itself: with min 0 and aboveMin set, "0" stops here, while
        // without aboveMin it passes.
        if (aboveMin && !(*value > min)) return text + " is not above " + RealText(min);
        if (*value < min) return text + " is below " + RealText(min);
        if (*value > max) return text + " is above " + RealText(max);
        return {};
      },
      "");
}

void AddGridSize(CLI::App& command, GenerateOptions& o) {
  command.add_option("--width", o.width, "Cells along x, 1 to 16384")
      ->type_name("W")
      ->required()
      ->check(WholeBetween(1, MaxGridSide));
  command.add_option("--height", o.height, "Cells along y, 1 to 16384")
      ->type_name("H")
      ->required()
      ->check(WholeBetween(1, MaxGridSide));
}

CLI::Option* AddSeed(CLI::App& command, GenerateOptions& o, const std::string& help) {
  return command.add_option("--seed", o.seed, help)->type_name("S")->check(WholeBetween(0, UINT32_MAX));
}

void AddNoise(CLI::App& command, GenerateOptions& o) {
  // Infinite limits leave just the test for a finite number, so -1 and 2 are accepted as well.
  command.add_option("--on-chance", o.onChance, "Chance that an inner cell starts open (default 0.5)")
      ->type_name("P")
      ->check(RealBetween(-HUGE_VAL, HUGE_VAL));
  command.add_option("--threshold", o.threshold, "A cell opens when its 3 x 3 count is above this (default 4)")
      ->type_name("T")
      ->check(WholeBetween(INT_MIN, INT_MAX));
  command.add_option("--passes", o.passes,
                     "Smoothing passes (default 3); they stop early, with the same result, once the "
                     "grid stays the same or flips between two grids")
      ->type_name("N")
      ->check(WholeBetween(INT_MIN, INT_MAX));
}

void AddPictureAndLog(CLI::App& command, GenerateOptions& o) {
  command.add_option("--png", o.png, "Also draw the result into this PNG file")
      ->type_name("FILE")
      ->check(NotBlank());
  command.add_flag("--log", o.log, "Show the tool's log lines on stderr");
}

}  // namespace Delvon::App::Generate
