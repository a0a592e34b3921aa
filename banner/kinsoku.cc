// kinsoku.cc: where a block of Japanese text may break at the width.
#include "banner/kinsoku.h"

#include <cstring>

namespace sobrel {

unsigned char kclass[0x10000];

namespace {

// The characters that may not begin a line (JIS X 4051's closing
// brackets, hyphens, dividing punctuation, middle dots, full stops and
// commas, iteration marks, the prolonged sound mark, small kana and the
// inseparable leaders), in their full-width, half-width and ASCII forms.
constexpr char32_t no_start[] = {
    // closing brackets and quotes
    U'）', U'〕', U'］', U'｝', U'〉', U'》', U'」', U'』', U'】', U'〙', U'〗', U'〟', U'’', U'”',
    U'｠', U'»', U')', U']', U'}', U'｣',
    // dividing punctuation, middle dots, full stops and commas
    U'、', U'。', U'，', U'．', U'・', U'：', U'；', U'？', U'！', U'‼', U'⁇', U'⁈', U'⁉', U',',
    U'.', U':', U';', U'?', U'!', U'､', U'｡', U'･',
    // sound marks, iteration marks and the prolonged sound mark
    U'゛', U'゜', U'ﾞ', U'ﾟ', U'ー', U'ｰ', U'々', U'〻', U'ゝ', U'ゞ', U'ヽ', U'ヾ',
    // small kana
    U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ゕ', U'ゖ', U'ァ',
    U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ', U'ｧ', U'ｨ', U'ｩ',
    U'ｪ', U'ｫ', U'ｬ', U'ｭ', U'ｮ', U'ｯ', U'ㇰ', U'ㇱ', U'ㇲ', U'ㇳ', U'ㇴ', U'ㇵ', U'ㇶ', U'ㇷ',
    U'ㇸ', U'ㇹ', U'ㇺ', U'ㇻ', U'ㇼ', U'ㇽ', U'ㇾ', U'ㇿ',
    // the double hyphen
    U'゠',
    // inseparable leaders, which may not be split from what they follow
    U'…', U'‥'};

// The characters that may not end a line: opening brackets and quotes.
constexpr char32_t no_end[] = {U'（', U'〔', U'［', U'｛', U'〈', U'《', U'「', U'『', U'【', U'〘',
                               U'〖', U'〝', U'‘',  U'“',  U'｟', U'«',  U'(',  U'[',  U'{',  U'｢'};

void mark(unsigned (*code_of)(char32_t), const char32_t* cps, int n, unsigned char bit) {
  for (int i = 0; i < n; i++)
    if (unsigned c = code_of(cps[i]); c < 0x10000) kclass[c] |= bit;
}

bool among(char32_t cp, const char32_t* cps, int n) {
  for (int i = 0; i < n; i++)
    if (cps[i] == cp) return true;
  return false;
}

}  // namespace

unsigned char kinsoku_of(char32_t cp) {
  unsigned char c = 0;
  if (among(cp, no_start, sizeof no_start / sizeof *no_start)) c |= may_not_start;
  if (among(cp, no_end, sizeof no_end / sizeof *no_end)) c |= may_not_end;
  // The letters of Latin-1 and Latin Extended (all but the signs × and
  // ÷), which go in words with the ASCII letters.
  if (cp >= 0xc0 && cp <= 0x24f && cp != 0xd7 && cp != 0xf7) c |= letter;
  return c;
}

void mkkinsoku(unsigned (*code_of)(char32_t cp)) {
  std::memset(kclass, 0, sizeof kclass);
  mark(code_of, no_start, sizeof no_start / sizeof *no_start, may_not_start);
  mark(code_of, no_end, sizeof no_end / sizeof *no_end, may_not_end);
  for (unsigned c = '0'; c <= 'z'; c++)
    if ((c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a')) kclass[c] |= letter;
  kclass[0x20] |= blank;  // the space
}

}  // namespace sobrel
