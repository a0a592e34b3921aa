// engine_test.cc: the library's engines against the command: each prints the bytes and reports
// what sobrel-utf8 OPTIONS -m TEXT prints, alone, beside another in the same thread, and in two
// threads at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sobrel.h"

namespace {

// What a command printed on each stream, and its exit status.
struct ran {
  std::string out, err;
  int status;
};

// Reads all of fd into s.
void drain(int fd, std::string& s) {
  char buf[65536];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
}

// sobrel-utf8 --OPTION... -m TEXT as a process of its own, standard error
// into a file, so that neither pipe can stall the other.
ran command(const std::vector<std::string>& options, const std::string& text) {
  std::vector<std::string> args{SOBREL_UTF8};
  for (const auto& o : options) args.push_back("--" + o);
  args.push_back("-m");
  args.push_back(text);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // An unnamed file of the system's own, gone when it is closed.
  std::FILE* errf = std::tmpfile();
  int p[2];
  if (errf == nullptr || pipe(p) != 0) std::abort();
  int errfd = fileno(errf);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(p[1], 1);
    dup2(errfd, 2);
    close(p[0]);
    close(p[1]);
    execv(argv[0], argv.data());
    _exit(125);
  }
  close(p[1]);
  ran r;
  drain(p[0], r.out);
  close(p[0]);
  int st;
  waitpid(pid, &st, 0);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128;
  lseek(errfd, 0, SEEK_SET);
  drain(errfd, r.err);
  std::fclose(errf);
  return r;
}

// The command's usage lines, which an engine leaves out of its reports.
std::string without_usage(std::string err) {
  if (err.rfind("usage:", 0) == 0) {
    std::size_t second = err.find('\n', err.find('\n') + 1);
    err.erase(0, second + 1);
  }
  return err;
}

int keep(void* user, const char* p, size_t n) {
  static_cast<std::string*>(user)->append(p, n);
  return 0;
}

// An engine's banner, reports and status for the text fed in pieces of
// at most piece bytes.
struct drawn {
  std::string out, err;
  int status;
};

struct engine {
  std::string out;
  sobrel_engine* e;
  std::vector<std::string> opts;
  std::vector<const char*> list;

  explicit engine(const std::vector<std::string>& options) : opts(options) {
    for (const auto& o : opts) list.push_back(o.c_str());
    list.push_back(nullptr);
    e = sobrel_new(list.data(), keep, nullptr, &out);
  }
  ~engine() { sobrel_free(e); }
  drawn close() {
    int s = sobrel_close(e);
    return drawn{out, sobrel_message(e), s};
  }
};

drawn draw(const std::vector<std::string>& options, const std::string& text, size_t piece) {
  engine g(options);
  for (size_t at = 0; at < text.size(); at += piece)
    sobrel_write(g.e, text.data() + at, std::min(piece, text.size() - at));
  return g.close();
}

struct example {
  std::vector<std::string> options;
  std::string text;
  int status;  // the engine's, beside the command's 0 or 1
};

// Every sink and layout of the command, texts with what code page 932
// lacks, an empty text, texts that are not UTF-8 from their first byte on
// and later, and refusals of the parser and of the run.
const std::vector<example> examples = {
    {{}, "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf", SOBREL_OK},  // こんにちは
    {{}, "", SOBREL_OK},
    {{"char=##"}, "sobrel \xef\xbd\xbb\xef\xbe\x9d\xef\xbe\x8c\xef\xbe\x9f\xef\xbe\x99", SOBREL_OK},
    {{"width=40", "center"},
     "\xe6\x9d\xb1\xe4\xba\xac\xe3\x80\x81\xe5\xa4\xa7\xe9\x98\xaa\xe3\x80\x82",
     SOBREL_OK},
    {{"width=0", "line-breaks"}, "one\ntwo\n\nthree", SOBREL_OK},
    {{"pixels=half", "width=60", "right"}, "\xe6\xbc\xa2\xe5\xad\x97 kanji", SOBREL_OK},
    {{"pixels=braille", "rainbow"}, "Hello", SOBREL_OK},
    {{"pixels=quad", "ambiguous=wide", "color=red"}, "AB", SOBREL_OK},
    {{"gradient=red,blue", "gradient-dir=down"}, "\xe3\x81\x82", SOBREL_OK},
    {{"export=svg", "scale=2"}, "Hi", SOBREL_OK},
    {{"export=html", "background=#102030"}, "Hi\n\xe3\x81\x82", SOBREL_OK},
    // A picture wider than its format takes, which the text's first pass
    // finds: nothing drawn.
    {{"export=svg", "scale=1000", "width=0"}, std::string(40, 'x'), SOBREL_REFUSED},
    {{"no-fallback"},
     "A\xf0\x9f\x98\x80"
     "B",
     SOBREL_REPORTED},  // A😀B
    {{},
     "ab\xff"
     "cd",
     SOBREL_REPORTED},
    // Not UTF-8 from the first byte: an empty banner, and the report.
    {{},
     "\xff"
     "cd",
     SOBREL_REPORTED},
    {{"export=svg"}, "a\xe3\x81", SOBREL_REPORTED},  // cut short at the end
    {{"width=abc"}, "x", SOBREL_REFUSED},
    {{"pixels=round"}, "x", SOBREL_REFUSED},
    {{"char="}, "x", SOBREL_REFUSED},
    {{"center", "width=0"}, "x", SOBREL_REFUSED},
    {{"export=list"}, "", SOBREL_OK},
    {{"help"}, "", SOBREL_OK},
};

TEST(Engine, PrintsWhatTheCommandPrints) {
  for (const auto& x : examples) {
    ran want = command(x.options, x.text);
    std::string opts;
    for (const auto& o : x.options) opts += o + " ";
    SCOPED_TRACE("options: " + opts + "text: " + x.text);
    // Whole, byte by byte, and in pieces of three, which split characters.
    for (size_t piece : {x.text.size() + 1, size_t{1}, size_t{3}}) {
      drawn got = draw(x.options, x.text, piece);
      EXPECT_EQ(got.out, want.out);
      EXPECT_EQ(got.err, without_usage(want.err));
      EXPECT_EQ(got.status, x.status);
      EXPECT_EQ(want.status, x.status == SOBREL_OK ? 0 : 1);
    }
  }
}

TEST(Engine, TwoInOneThreadFedInTurn) {
  engine a({"pixels=half"}), b({"width=30"});
  const std::string ta = "\xe6\x9d\xb1\xe4\xba\xac", tb = "\xe5\xa4\xa7\xe9\x98\xaa abc";
  // Fed a byte of each at a time, so that each holds half a character
  // while the other is fed.
  for (size_t i = 0; i < std::max(ta.size(), tb.size()); i++) {
    if (i < ta.size()) sobrel_write(a.e, ta.data() + i, 1);
    if (i < tb.size()) sobrel_write(b.e, tb.data() + i, 1);
  }
  drawn db = b.close(), da = a.close();
  EXPECT_EQ(da.out, command({"pixels=half"}, ta).out);
  EXPECT_EQ(db.out, command({"width=30"}, tb).out);
}

TEST(Engine, TwoThreadsAtOnceGiveTheBytesOfTwoProcesses) {
  const example one{
      {"pixels=braille", "width=50"}, std::string(200, 'x') + "\xe6\xbc\xa2", SOBREL_OK};
  const example two{
      {"char=#", "line-breaks"}, "\xe3\x81\x82\n\xe3\x81\x84\n" + std::string(80, 'y'), SOBREL_OK};
  std::string want1 = command(one.options, one.text).out,
              want2 = command(two.options, two.text).out;
  ASSERT_FALSE(want1.empty());
  ASSERT_FALSE(want2.empty());
  std::vector<int> bad(2);
  auto work = [&](int k, const example& x, const std::string& want) {
    for (int i = 0; i < 50; i++)
      if (draw(x.options, x.text, 7).out != want) bad[k]++;
  };
  std::thread t1(work, 0, one, want1), t2(work, 1, two, want2);
  t1.join();
  t2.join();
  EXPECT_EQ(bad[0], 0);
  EXPECT_EQ(bad[1], 0);
}

// Engines fed in turn, each in pieces of its own sizes, print what each
// prints fed alone and whole: nothing of one banner reaches another. The
// texts mix every kind of glyph (ASCII, kana, kanji, half-width kana,
// what code page 932 lacks, line ends) and the options every sink.
TEST(Engine, ManyFedInTurnPrintWhatEachPrintsAlone) {
  const std::vector<std::vector<std::string>> sinks = {
      {},
      {"width=30", "center"},
      {"pixels=half", "width=50"},
      {"pixels=braille", "rainbow", "line-breaks"},
      {"pixels=quad", "color=#ff8000", "width=0"},
      {"char=##", "right", "width=70"},
      {"export=svg", "width=120"},
      {"no-fallback", "width=40"},
  };
  const char* const bits[] = {"a",
                              "Z ",
                              "\n",
                              "\xe3\x81\x82",
                              "\xe6\xbc\xa2",
                              "\xef\xbd\xb1",
                              "\xe3\x80\x82",
                              "\xf0\x9f\x98\x80",
                              "\xed\x95\x9c",
                              "\xe3\x80\x8c"};
  unsigned seed = 12345;
  auto next = [&](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 20; round++) {
    std::vector<std::string> texts;
    std::vector<std::unique_ptr<engine>> fed;
    for (const auto& o : sinks) {
      std::string t;
      for (unsigned k = 0, n = 20 + next(200); k < n; k++) t += bits[next(std::size(bits))];
      texts.push_back(t);
      fed.push_back(std::make_unique<engine>(o));
    }
    std::vector<size_t> at(sinks.size());
    for (bool more = true; more;) {
      more = false;
      for (size_t i = 0; i < sinks.size(); i++) {
        size_t k = std::min<size_t>(1 + next(9), texts[i].size() - at[i]);
        sobrel_write(fed[i]->e, texts[i].data() + at[i], k);
        at[i] += k;
        more = more || at[i] < texts[i].size();
      }
    }
    for (size_t i = 0; i < sinks.size(); i++) {
      drawn alone = draw(sinks[i], texts[i], texts[i].size() + 1);
      drawn d = fed[i]->close();
      EXPECT_EQ(d.out, alone.out) << "round " << round << ", sink " << i;
      EXPECT_EQ(d.err, alone.err) << "round " << round << ", sink " << i;
      EXPECT_EQ(d.status, alone.status);
    }
  }
}

int fail_write(void*, const char*, size_t) { return 1; }

sobrel_engine* inner;
int inner_status;
int call_back_in(void* user, const char* p, size_t n) {
  inner_status = sobrel_write(inner, "x", 1);
  return keep(user, p, n);
}

// Frees the engine that calls it, which is let be, and another, which
// goes; writes nothing.
sobrel_engine* self;
sobrel_engine* other_one;
int free_from_within(void*, const char*, size_t) {
  sobrel_free(self);
  sobrel_free(other_one);
  other_one = nullptr;
  return 0;
}

TEST(Engine, RefusalsAndFailures) {
  // Names that are not the command's long options, and -m's, whose place
  // the text takes, in full or abbreviated.
  for (const char* name :
       {"message=x", "mess=x", "m", "-width=3", "", "Width=3", "widths", "wid=3"}) {
    SCOPED_TRACE(name);
    drawn d = draw({name}, "x", 1);
    EXPECT_EQ(d.status, SOBREL_REFUSED);
    EXPECT_TRUE(d.out.empty());
    EXPECT_EQ(d.err.rfind("sobrel-utf8: ", 0), 0u) << d.err;
  }
  // The beginning of several names, which the command's parser calls
  // ambiguous, is no name here either: the library takes whole names
  // alone, and names any other as unknown.
  for (const char* name : {"gr", "c=red"}) {
    SCOPED_TRACE(name);
    drawn d = draw({name}, "x", 1);
    EXPECT_EQ(d.status, SOBREL_REFUSED);
    EXPECT_EQ(without_usage(d.err), std::string("sobrel-utf8: unknown option: --") + name + "\n");
  }
  // An option refused is refused when the engine is made, with the
  // parser's message, and every later call says so.
  {
    engine g({"width=-3"});
    EXPECT_EQ(sobrel_status(g.e), SOBREL_REFUSED);
    EXPECT_EQ(std::string(sobrel_message(g.e)), without_usage(command({"width=-3"}, "x").err));
    EXPECT_EQ(sobrel_write(g.e, "x", 1), SOBREL_REFUSED);
    EXPECT_EQ(sobrel_close(g.e), SOBREL_REFUSED);
  }
  // A NUL byte, which no command line holds.
  {
    engine g({});
    EXPECT_EQ(sobrel_write(g.e, "a\0b", 3), SOBREL_REFUSED);
    EXPECT_EQ(sobrel_close(g.e), SOBREL_REFUSED);
    EXPECT_TRUE(g.out.empty());
  }
  // A write function that fails stops the banner, as a failed standard
  // output stops the command, and is said.
  {
    sobrel_engine* e = sobrel_new(nullptr, fail_write, nullptr, nullptr);
    sobrel_write(e, "abc", 3);
    EXPECT_EQ(sobrel_close(e), SOBREL_FAILED);
    EXPECT_EQ(std::string(sobrel_message(e)).rfind("sobrel-utf8: standard output: ", 0), 0u);
    EXPECT_EQ(sobrel_close(e), SOBREL_FAILED);
    sobrel_free(e);
  }
  // A call from a write function is told it is one, and the banner goes
  // on.
  {
    std::string out;
    engine other({});
    inner = other.e;
    sobrel_engine* e = sobrel_new(nullptr, call_back_in, nullptr, &out);
    sobrel_write(e, "a", 1);
    EXPECT_EQ(sobrel_close(e), SOBREL_OK);
    EXPECT_EQ(inner_status, SOBREL_BUSY);
    EXPECT_EQ(out, command({}, "a").out);
    sobrel_free(e);
  }
  // An engine freed from its own write function is freed only after;
  // another one at once.
  {
    other_one = sobrel_new(nullptr, keep, nullptr, nullptr);
    self = sobrel_new(nullptr, free_from_within, nullptr, nullptr);
    sobrel_write(self, "ab", 2);
    EXPECT_EQ(sobrel_close(self), SOBREL_OK);
    EXPECT_EQ(other_one, nullptr);
    sobrel_free(self);
  }
  // A second engine after a failure starts clean.
  EXPECT_EQ(draw({}, "a", 1).out, command({}, "a").out);
}

// The banner and the reports of an engine, apart.
struct both {
  std::string out, reports;
};
int to_out(void* user, const char* p, size_t n) {
  static_cast<both*>(user)->out.append(p, n);
  return 0;
}
int to_reports(void* user, const char* p, size_t n) {
  static_cast<both*>(user)->reports.append(p, n);
  return 0;
}

TEST(Engine, ReportsAsTheyAreMadeAndInOneCall) {
  std::string out;
  both got;
  const char* opts[] = {"no-fallback", nullptr};
  const std::string text = "A\xf0\x9f\x98\x80";  // A😀
  ran want = command({"no-fallback"}, text);
  ASSERT_FALSE(want.err.empty());
  sobrel_engine* e = sobrel_new(opts, to_out, to_reports, &got);
  sobrel_write(e, text.data(), text.size());
  EXPECT_EQ(sobrel_close(e), SOBREL_REPORTED);
  EXPECT_EQ(got.out, want.out);
  EXPECT_EQ(got.reports, want.err);
  EXPECT_EQ(std::string(sobrel_message(e)), want.err);
  sobrel_free(e);

  char* message;
  EXPECT_EQ(sobrel_render(opts, text.data(), text.size(), keep, &out, &message), SOBREL_REPORTED);
  EXPECT_EQ(out, want.out);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(std::string(message), want.err);
  std::free(message);
  EXPECT_STREQ(sobrel_version(), SOBREL_VERSION);
}

}  // namespace
