// reports.h: the reader's reports of characters that code page 932 lacks, recorded, for the
// UTF-8 fuzz target and the reader's unit tests.
#ifndef SOBREL_FUZZ_REPORTS_H
#define SOBREL_FUZZ_REPORTS_H

#include <vector>

#include "utf8/reader.h"

namespace fuzz_reports {

// A character that the reader reported, where it stood.
struct report {
  char32_t cp;
  long long line, offset;
  bool operator==(const report&) const = default;
};

// What the reader was told, in order, since the last clear.
inline std::vector<report> got;

// The report to hand start_text: it records.
inline void lacking(char32_t cp) {
  const auto& rd = *sobrel::state_of<sobrel::reader_state>;
  got.push_back({cp, rd.in_line, rd.in_offset});
}

}  // namespace fuzz_reports

#endif
