#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace app {

// Reads a program's arguments one option at a time. Every value is taken whole and within its
// range: "3x", "1e9", "" or a number out of range are refused, never cut or wrapped. The first
// fault stops the reading and leaves one line that names the argument and what it accepts,
// for the program to print before it exits with 2.
//
//   app::CommandLine args("sunwire_autoplay", argc, argv);
//   while (args.next()) {
//       if (args.is("--days")) {
//           args.number(days, 1, 10000);
//       } else {
//           args.unknown();
//       }
//   }
//   if (!args.ok()) { std::fprintf(stderr, "%s\n", args.error().c_str()); return 2; }
class CommandLine {
  public:
    CommandLine(std::string_view program, int argc, const char* const* argv);

    // Moves to the next option; false at the end or once a fault was found.
    bool next();
    // The option at hand.
    std::string_view option() const { return option_; }
    bool is(std::string_view name) const { return option_ == name; }

    // The value after the option, parsed whole and checked; each takes that argument. False
    // (with the error set) when it is missing or does not fit.
    bool number(int& out, int min, int max);
    bool number(uint64_t& out, uint64_t min, uint64_t max);
    bool number(double& out, double min, double max);
    // A value that must not be empty; `what` says what it is ("a directory").
    bool text(std::string& out, std::string_view what);
    // An http:// or https:// address with something after the scheme.
    bool webAddress(std::string& out);
    // One of the listed words.
    bool choice(std::string& out, std::initializer_list<std::string_view> choices);
    // A value of a form the caller checks itself: the raw text, then reject() if it does not
    // fit.
    bool value(std::string_view& out, std::string_view accepts);
    // The value given to the option at hand does not fit `accepts`.
    void reject(std::string_view accepts);
    // The option at hand is not one of the program's.
    void unknown();
    // A fault of its own (options that do not go together), said in full.
    void fail(std::string_view message);

    bool ok() const { return error_.empty(); }
    // "program: --days wants a whole number from 1 to 10000, not \"1e9\""; empty when ok.
    const std::string& error() const { return error_; }

    // Whole numbers only, sign and digits and nothing else; false when out of range.
    static bool parseInteger(std::string_view text, int64_t min, int64_t max, int64_t& out);
    // A plain decimal ("2.5"; no exponent, no "inf" or "nan").
    static bool parseDecimal(std::string_view text, double min, double max, double& out);

  private:
    // Takes the argument after the option; false (error set) when there is none.
    bool take(std::string_view accepts);
    // The value after the option as a whole number of type `Whole` within [min, max].
    template <typename Whole>
    bool wholeNumber(Whole& out, Whole min, Whole max);

    std::string program_;
    int argc_;
    const char* const* argv_;
    int index_ = 0;
    std::string_view option_;
    std::string_view value_;
    std::string error_;
};

}  // namespace app
