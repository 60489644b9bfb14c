// Runs the fuzz target where libFuzzer is missing (g++): every seed, then a fixed number of
// random mutations of them (flips, insertions, cuts, splices). Usage: prog [-runs=N] dir...

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n);

namespace {

// Nothing is returned to check: the target traps on a broken round trip, which ends the whole
// process, so coming back means the input passed.
void probar(const std::string& s) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// Takes the seed by value, so the list keeps its originals. `semillas` must not be empty, since
// the splice takes a remainder by its size.
std::string mutar(std::string s, const std::vector<std::string>& semillas, std::mt19937& azar) {
  const int pasos = 1 + static_cast<int>(azar() % 4);
  for (int p = 0; p < pasos; ++p) {
    // May equal the size, so insertions can also append. The flip therefore wraps it: with 3
    // bytes, position 3 becomes 0.
    const std::size_t pos = s.empty() ? 0 : azar() % (s.size() + 1);
    switch (azar() % 5) {
      case 0:
        if (!s.empty()) s[pos % s.size()] ^= static_cast<char>(1u << (azar() % 8));
        break;
      case 1: {
        static constexpr char BYTES[] = "{}[]\",:\\0123456789aeflnrstu\xC3\xEF\xBB\xBF";
        // The -1 leaves out the literal's closing null byte.
        s.insert(pos, 1, BYTES[azar() % (sizeof(BYTES) - 1)]);
        break;
      }
      case 2:
        // Removes 0 to 7 bytes; erase stops at the end of the text by itself.
        s.erase(pos, azar() % 8);
        break;
      case 3: {
        const std::string& otra = semillas[azar() % semillas.size()];
        const std::size_t desde = otra.empty() ? 0 : azar() % otra.size();
        s.insert(pos, otra.substr(desde, azar() % 64));
        break;
      }
      default:
        // `pos` is never past the end, so this only cuts.
        s.resize(pos);
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 10000;
  std::vector<std::string> semillas;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("-runs=", 0) == 0) {
      runs = std::stol(a.substr(6));
      continue;
    }
    if (a.rfind("-", 0) == 0) continue;  // other libFuzzer options do not apply here
    for (const auto& e : std::filesystem::directory_iterator(a)) {
      std::ifstream in(e.path(), std::ios::binary);
      semillas.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  // Both the draw below and the splice divide by the number of seeds, so there must be at least
  // one.
  if (semillas.empty()) semillas.emplace_back("{}");
  for (const auto& s : semillas) probar(s);
  // The fixed seed repeats the same draws in each run, but directory order is unspecified, so a
  // draw may pick another file elsewhere.
  std::mt19937 azar(1234);
  for (long r = 0; r < runs; ++r) probar(mutar(semillas[azar() % semillas.size()], semillas, azar));
  std::printf("%zu semillas, %ld mutaciones\n", semillas.size(), runs);
  return 0;
}
