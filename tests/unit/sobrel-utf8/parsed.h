// parsed.h: a command line of sobrel-utf8 parsed as the command parses it, for the tests of its
// options and of its plans.
#ifndef SOBREL_TESTS_PARSED_H
#define SOBREL_TESTS_PARSED_H

#include <cstdlib>
#include <string>
#include <vector>

#include "sobrel-utf8/options.h"

// The options of the arguments after the command's name, and why they
// were refused: "" when they were not.
struct parsed {
  std::vector<std::string> args;
  std::vector<char*> argv;
  sobrel::options o;
  std::string why;

  explicit parsed(std::vector<std::string> a) : args(std::move(a)) {
    args.insert(args.begin(), "sobrel-utf8");
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    const char* w = sobrel::parse(static_cast<int>(args.size()), argv.data(), o);
    why = w != nullptr ? w : "";
  }
  parsed(const parsed&) = delete;
  ~parsed() { std::free(o.message); }
};

#endif
