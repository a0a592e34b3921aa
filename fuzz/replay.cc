// replay.cc: feeds every file named, or found in a directory named, to the fuzz target once.
//
// A name in a directory that begins with a dot is not an input: it keeps
// a folder in git that holds no input yet. The replay fails when it fed
// no input at all.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool replay(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "replay: %s: cannot be read\n", p.string().c_str());
    return false;
  }
  std::vector<char> d{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(d.data()), d.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool ok = true;
  long n = 0;
  for (int i = 1; i < argc; i++) {
    std::error_code ec;
    if (!fs::is_directory(argv[i], ec)) {
      ok = replay(argv[i]) && ok;
      n++;
      continue;
    }
    // In name order, so that a failure is met at the same input each time.
    std::vector<fs::path> files;
    for (fs::directory_iterator it(argv[i], ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && it->path().filename().string()[0] != '.')
        files.push_back(it->path());
    if (ec) {
      std::fprintf(stderr, "replay: %s: %s\n", argv[i], ec.message().c_str());
      ok = false;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
      ok = replay(p) && ok;
      n++;
    }
  }
  std::printf("replay: %ld inputs\n", n);
  return ok && n > 0 ? 0 : 1;
}
