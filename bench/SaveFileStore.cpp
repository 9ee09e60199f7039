// Encrypted save write and read of a 256 KiB text, beside a plain OpenSSL pass over the same bytes
// (PBKDF2 + AES-128-CBC both ways, one durable write of the file and one read). The ratio counter
// of BM_StoreOverPlain is the store's cost over the plain pass; it should stay under 1.5.
// BM_WriteOverPlain and BM_ReadOverPlain take the two halves apart, each paired with its plain half
// in every iteration; the read is what a boot waits for, and should stay within 1.2 of a plain
// read and decrypt.
#include "Engine/Core/Engine.h"
#include "Engine/Core/FileUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Storage/SaveCipher.h"
#include "Engine/Storage/SaveFileStore.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Measures what the engine's save store costs over a hand-written encrypt, write, read and decrypt
// of the same text. BenchEngine starts the engine on a temporary data directory, SampleText
// supplies the text, and each pass goes either through the SaveFileStore service or through
// PlainWrite and PlainRead. Where a ratio is wanted, the two sides alternate within an iteration,
// and Paired keeps the single times for medians. The read cases need both files written
// beforehand.
constexpr size_t kTextBytes = 256 * 1024;

std::string SampleText() {
    // Save-like JSON with some non-ASCII names.
    std::string s = "{\"MapGoods\":{";
    // An entry takes at most 54 bytes in UTF-8, so one begun below the 64-byte margin still ends
    // short of the limit, with room for the closing brace.
    for (int i = 0; s.size() < kTextBytes - 64; ++i)
        s += fmt::format("\"{},{}\":{{\"Id\":\"BOX_HHH{}\",\"Status\":2,\"Name\":\"工人\"}},", i % 40, i / 40, i % 9);
    // The last entry's trailing comma becomes the brace that closes the inner object.
    s.back() = '}';
    s += "}";
    // Only pads, never cuts; trailing spaces keep the JSON valid.
    s.resize(kTextBytes, ' ');
    return s;
}

// Must outlive every use of the store, since the service and its directory go with it. The sync
// times measured are those of the file system behind /tmp.
struct BenchEngine {
    std::string Dir;
    BenchEngine() {
        // A writable array, because mkdtemp puts the real name in place of the X's.
        char tmpl[] = "/tmp/tidewold-bench-XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("no temp dir");
        Dir = tmpl;
        Engine::Log::SetQuiet(true);
        Engine::EngineOptions o;
        o.DataDir = Dir;
        Engine::Init(o);
    }
    ~BenchEngine() {
        // The engine stops before its directory is removed, and the error_code form keeps a failed
        // removal from throwing out of the destructor.
        Engine::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
};

std::string Crypt(bool encrypt, const std::string& in, const unsigned char* key, const unsigned char* iv) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // CBC padding adds 1 to 16 bytes: 262,144 bytes of text become 262,160 encrypted.
    std::string out(in.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    auto* src = reinterpret_cast<const unsigned char*>(in.data());
    EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0);
    EVP_CipherUpdate(ctx, dst, &n1, src, static_cast<int>(in.size()));
    // Writes the last block behind the n1 bytes already out; n1 + n2 is then the true length,
    // which the resize below cuts to.
    EVP_CipherFinal_ex(ctx, dst + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

// The baselines: what any encrypted, durable save must do at least.
void PlainWrite(const std::string& text, const std::string& path) {
    unsigned char iv[16], key[16];
    RAND_bytes(iv, 16);
    // The random IV doubles as the PBKDF2 salt, so each write derives a new key and the reader
    // needs nothing but the file and the password.
    PKCS5_PBKDF2_HMAC("PwQ", 3, iv, 16, 100, EVP_sha1(), 16, key);
    // File layout: 16 bytes of IV, then the ciphertext, 262,176 bytes for the sample text.
    std::string file(reinterpret_cast<char*>(iv), 16);
    file += Crypt(true, text, key, iv);

    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure, and the data is synced before the rename, so the final
    // name never points at a half-written file.
    if (fd < 0 || ::write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size()) || ::fsync(fd) != 0)
        throw std::runtime_error("plain write failed");
    ::close(fd);
    std::filesystem::rename(tmp, path);
    // The rename itself is durable only once the directory is synced.
    Engine::FileUtil::SyncDirectory(Engine::FileUtil::ParentDirectory(path));
}

std::string PlainRead(const std::string& path) {
    std::string back = Engine::FileUtil::ReadAll(path).value();
    unsigned char key[16];
    // The first 16 bytes are the salt here and the IV below, matching the layout PlainWrite
    // leaves; the password, rounds and hash must match too.
    PKCS5_PBKDF2_HMAC("PwQ", 3, reinterpret_cast<const unsigned char*>(back.data()), 16, 100, EVP_sha1(), 16, key);
    return Crypt(false, back.substr(16), key, reinterpret_cast<const unsigned char*>(back.data()));
}

std::string PlainPass(const std::string& text, const std::string& dir) {
    const std::string path = dir + "/Plain.bin";
    PlainWrite(text, path);
    return PlainRead(path);
}

std::string StorePass(const std::string& text) {
    // The service exists only while an engine is running, so callers hold a BenchEngine.
    auto& store = Engine::GetService<Engine::SaveFileStore>();
    store.Write("Bench.es3", text);
    return store.Read("Bench.es3").value();
}

void BM_StoreWriteRead(benchmark::State& state) {
    BenchEngine engine;
    const std::string text = SampleText();
    for (auto _ : state) benchmark::DoNotOptimize(StorePass(text));
    // The text is counted once per iteration, though it is both written and read.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_PlainOpenSslPass(benchmark::State& state) {
    BenchEngine engine;
    const std::string text = SampleText();
    for (auto _ : state) benchmark::DoNotOptimize(PlainPass(text, engine.Dir));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Both passes in turn within one run, so the ratio compares like with like.
void BM_StoreOverPlain(benchmark::State& state) {
    BenchEngine engine;
    const std::string text = SampleText();
    using Clock = std::chrono::steady_clock;
    double store = 0, plain = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(StorePass(text));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(PlainPass(text, engine.Dir));
        auto t2 = Clock::now();
        // Times are summed, so the ratio is one of totals and a single slow sync can shift it;
        // Paired uses medians instead.
        store += std::chrono::duration<double, std::milli>(t1 - t0).count();
        plain += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["store_ms"] = store / n;
    state.counters["plain_ms"] = plain / n;
    state.counters["ratio"] = plain > 0 ? store / plain : 0;
}

// Per-iteration times of the store and of its baseline, reported as min/median/max beside the ratio
// of the medians.
class Paired {
public:
    using Clock = std::chrono::steady_clock;
    // Call it once per iteration. The store always runs first, and the middle clock reading serves
    // both intervals.
    template <class Store, class Plain> void Time(Store store, Plain plain) {
        const auto t0 = Clock::now();
        store();
        const auto t1 = Clock::now();
        plain();
        const auto t2 = Clock::now();
        m_Store.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        m_Plain.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    void Report(benchmark::State& state) {
        const double store = Put(state, "store_us", m_Store), plain = Put(state, "plain_us", m_Plain);
        state.counters["ratio"] = plain > 0 ? store / plain : 0;
    }

private:
    // Sorts the caller's times in place, which loses the pairing between the two lists; that is
    // why the ratio is taken from medians and not pair by pair.
    static double Put(benchmark::State& state, const std::string& name, std::vector<double>& times) {
        if (times.empty()) return 0;
        std::sort(times.begin(), times.end());
        // With an even count this is the upper of the two middle values: 10, 12, 20, 30 gives 20.
        const double median = times[times.size() / 2];
        state.counters[name + "_min"] = times.front();
        state.counters[name + "_med"] = median;
        state.counters[name + "_max"] = times.back();
        return median;
    }
    std::vector<double> m_Store, m_Plain;
};

void BM_WriteOverPlain(benchmark::State& state) {
    BenchEngine engine;
    const std::string text = SampleText();
    auto& store = Engine::GetService<Engine::SaveFileStore>();
    // Both sides replace the same file on every iteration, so from the second one on the plain
    // write is renaming over an existing file.
    const std::string plainPath = engine.Dir + "/Plain.bin";
    Paired paired;
    for (auto _ : state)
        paired.Time([&] { store.Write("Bench.es3", text); }, [&] { PlainWrite(text, plainPath); });
    paired.Report(state);
}

void BM_ReadOverPlain(benchmark::State& state) {
    BenchEngine engine;
    const std::string text = SampleText();
    auto& store = Engine::GetService<Engine::SaveFileStore>();
    // Both files are written once, outside the timing. Reads that follow so soon normally come
    // from the page cache, so this measures mostly decryption and copying, not the disk.
    store.Write("Bench.es3", text);
    const std::string plainPath = engine.Dir + "/Plain.bin";
    PlainWrite(text, plainPath);
    Paired paired;
    for (auto _ : state)
        paired.Time([&] { benchmark::DoNotOptimize(store.Read("Bench.es3").value()); },
                    [&] { benchmark::DoNotOptimize(PlainRead(plainPath)); });
    paired.Report(state);
}

// The text check alone, for the share of the read it takes.
void BM_Utf8Check(benchmark::State& state) {
    const std::string text = SampleText();
    // The sample is valid throughout, so the check has to go through the whole text.
    for (auto _ : state) benchmark::DoNotOptimize(Engine::SaveCipher::IsValidUtf8(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_StoreWriteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOpenSslPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOverPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOverPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOverPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Utf8Check)->Unit(benchmark::kMicrosecond);
