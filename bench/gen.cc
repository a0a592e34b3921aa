// gen.cc: makes the benchmark's Shift_JIS inputs from a fixed seed.
//
//   gen prose|line|ascii|kanji BYTES [SEED] >FILE
//
// prose is ordinary Japanese text: sentences of kanji compounds with
// hiragana endings and particles, some katakana words, ASCII numbers and
// names, the punctuation of prose, and paragraphs ending in CR LF. line is
// the same text without line ends, one long line. ascii is English-like
// text in CR LF lines; kanji holds nothing but kanji. The output is BYTES
// long, or one byte more when it would end inside a two-byte character;
// its character mix goes to standard error.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// xorshift64*: the same numbers on every machine and C++ library, which
// the <random> distributions do not promise.
unsigned long long state;

unsigned long long next() {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 0x2545f4914f6cdd1dULL;
}

// A number from 0 to n - 1.
unsigned pick(unsigned n) { return static_cast<unsigned>((next() >> 32) * n >> 32); }

// True with probability p percent.
bool chance(unsigned p) { return pick(100) < p; }

std::string text;

// JIS X 0208 row and cell (0x21-0x7E each) to the Shift_JIS pair: two
// rows share a lead byte; the odd row takes the trails 0x40-0x9E (0x7F
// skipped), the even row 0x9F-0xFC.
void jis(unsigned row, unsigned cell) {
  unsigned s1 = (row + 1) / 2 + (row <= 0x5e ? 0x70 : 0xb0);
  unsigned s2 = row % 2 ? cell + (cell >= 0x60 ? 0x20 : 0x1f) : cell + 0x7e;
  text += static_cast<char>(s1);
  text += static_cast<char>(s2);
}

// Level-1 kanji (rows 0x30-0x4F; row 0x4F ends at cell 0x53) in a fixed
// shuffled order of rank. The ranks are drawn from bands, evenly within
// each, so that the most common hundred make about 40 % of the kanji, the
// first thousand 90 %, roughly as in frequency counts of newspaper text.
// One kanji in fifty is a rarer level-2 one (rows 0x50-0x73), drawn evenly.
constexpr unsigned level1 = 32 * 94 - 43;
unsigned rank[level1];

void kanji() {
  static const struct {
    unsigned pct, end;  // chance of the band, and the rank after it
  } bands[] = {{40, 100}, {38, 500}, {12, 1000}, {8, 2000}, {2, level1}};
  if (chance(2)) {
    jis(0x50 + pick(0x74 - 0x50), 0x21 + pick(94));
    return;
  }
  unsigned p = pick(100), begin = 0;
  for (auto& b : bands) {
    if (p < b.pct) {
      unsigned r = begin + pick(b.end - begin);
      jis(0x30 + rank[r] / 94, 0x21 + rank[r] % 94);
      return;
    }
    p -= b.pct;
    begin = b.end;
  }
}

// Hiragana are row 4 (cells 0x21-0x73). Particles and common endings,
// の に は を た が て と し で ん る か い う な, come more often.
void kana() {
  static const unsigned char common[] = {0x4e, 0x4b, 0x4f, 0x72, 0x3f, 0x2c, 0x46, 0x48,
                                         0x37, 0x47, 0x73, 0x6b, 0x2b, 0x24, 0x26, 0x4a};
  jis(0x24, chance(40) ? common[pick(sizeof common)] : 0x21 + pick(0x73 - 0x21 + 1));
}

// Katakana are row 5 (cells 0x21-0x76); ー (row 1, cell 0x3C) lengthens
// a vowel.
void katakana_word() {
  for (unsigned i = 0, n = 2 + pick(5); i < n; i++) {
    if (i > 0 && chance(15))
      jis(0x21, 0x3c);
    else
      jis(0x25, 0x21 + pick(0x76 - 0x21 + 1));
  }
}

// A number or an upper-case name in ASCII, as Japanese prose writes them.
void ascii_word() {
  bool digits = chance(60);
  for (unsigned i = 0, n = 1 + pick(5); i < n; i++)
    text += static_cast<char>(digits ? '0' + pick(10) : 'A' + pick(26));
}

// A sentence: runs of one to three kanji, each followed by a hiragana
// ending or particle, now and then a katakana word or an ASCII word
// instead of the kanji, sometimes a comma; a full stop at the end, and
// sometimes quotes around it (row 1: 、 0x22, 。 0x23, 「 0x56, 」 0x57).
void sentence() {
  bool quoted = chance(10);
  if (quoted) jis(0x21, 0x56);
  for (unsigned w = 0, n = 3 + pick(8); w < n; w++) {
    if (chance(10))
      katakana_word();
    else if (chance(4))
      ascii_word();
    else
      for (unsigned i = 0, k = 1 + pick(3); i < k; i++) kanji();
    for (unsigned i = 0, k = 1 + pick(3); i < k; i++) kana();
    if (w + 1 < n && chance(20)) jis(0x21, 0x22);
  }
  jis(0x21, 0x23);
  if (quoted) jis(0x21, 0x57);
}

// A paragraph: an indent of one full-width space, a few sentences, CR LF.
void paragraph(bool ends) {
  jis(0x21, 0x21);
  for (unsigned s = 0, n = 1 + pick(5); s < n; s++) sentence();
  if (ends) text += "\r\n";
}

// A line of English-like words, numbers and a full stop.
void english() {
  static const char* words[] = {"the",  "of",   "and",  "to",   "in",     "a",      "is",
                                "that", "for",  "it",   "as",   "with",   "was",    "on",
                                "file", "text", "line", "code", "banner", "letter", "print"};
  for (unsigned w = 0, n = 4 + pick(10); w < n; w++) {
    std::string s = words[pick(sizeof words / sizeof *words)];
    if (chance(5)) s = std::to_string(pick(2000));
    if (w == 0) s[0] = static_cast<char>(s[0] >= 'a' ? s[0] - 'a' + 'A' : s[0]);
    if (w > 0) text += ' ';
    text += s;
  }
  text += chance(80) ? ".\r\n" : ",\r\n";
}

bool lead(unsigned char c) { return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc); }

// The character mix of the output, by kind.
long n_kanji, n_hira, n_kata, n_punct, n_ascii, n_eol;

void count(const std::string& s, long n) {
  for (long i = 0; i < n; i++) {
    unsigned char c = s[i];
    if (!lead(c)) {
      if (c == '\n') n_eol++;
      if (c != '\r' && c != '\n') n_ascii++;
      continue;
    }
    unsigned char t = s[++i];
    if (c >= 0x88)
      n_kanji++;
    else if (c == 0x82 && t >= 0x9f)
      n_hira++;
    else if ((c == 0x83 && t <= 0x96) || (c == 0x81 && t == 0x5b))
      n_kata++;
    else
      n_punct++;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gen prose|line|ascii|kanji BYTES [SEED]\n");
    return 2;
  }
  std::string kind = argv[1];
  if (kind != "prose" && kind != "line" && kind != "ascii" && kind != "kanji") {
    std::fprintf(stderr, "gen: unknown kind %s\n", kind.c_str());
    return 2;
  }
  long size = std::atol(argv[2]);
  state = argc > 3 ? std::strtoull(argv[3], nullptr, 0) : 0x5eed;
  if (state == 0) state = 1;  // xorshift stays at 0 forever

  for (unsigned i = 0; i < level1; i++) rank[i] = i;
  for (unsigned i = level1 - 1; i > 0; i--) {
    unsigned j = pick(i + 1), t = rank[i];
    rank[i] = rank[j];
    rank[j] = t;
  }

  // Text is made a paragraph or line at a time and written as it grows,
  // so that memory stays small however large the file.
  long done = 0;
  while (done < size) {
    if (kind == "prose" || kind == "line")
      paragraph(kind == "prose");
    else if (kind == "ascii")
      english();
    else
      for (int i = 0; i < 64; i++) kanji();
    long keep = static_cast<long>(text.size());
    if (done + keep >= size) {
      long i = 0;  // the first character boundary at or after the size
      while (i < size - done) i += lead(text[i]) ? 2 : 1;
      keep = i;
    }
    count(text, keep);
    std::fwrite(text.data(), 1, keep, stdout);
    done += keep;
    text.clear();
  }
  if (std::fflush(stdout) != 0) return 1;

  long chars = n_kanji + n_hira + n_kata + n_punct + n_ascii;
  auto pct = [&](long n) { return chars > 0 ? 100.0 * n / chars : 0.0; };
  std::fprintf(stderr,
               "gen %s: %ld bytes, %ld characters: kanji %.1f%%, hiragana %.1f%%, katakana %.1f%%, "
               "punctuation %.1f%%, ASCII %.1f%%; %ld line ends\n",
               kind.c_str(), done, chars, pct(n_kanji), pct(n_hira), pct(n_kata), pct(n_punct),
               pct(n_ascii), n_eol);
  return 0;
}
