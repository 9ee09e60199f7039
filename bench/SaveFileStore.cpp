// Encrypted save write and read of a 256 KiB text, beside a plain OpenSSL pass over the same bytes
// (PBKDF2 + AES-128-CBC both ways, one durable write of the file and one read). The ratio counter
// of BM_StoreOverPlain is the store's cost over the plain pass; it should stay under 1.5.
#include "Engine/Core/Engine.h"
#include "Engine/Core/FileUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Storage/SaveFileStore.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr size_t kTextBytes = 256 * 1024;

std::string SampleText() {
    // Save-like JSON with some non-ASCII names.
    std::string s = "{\"MapGoods\":{";
    for (int i = 0; s.size() < kTextBytes - 64; ++i)
        s += fmt::format("\"{},{}\":{{\"Id\":\"BOX_HHH{}\",\"Status\":2,\"Name\":\"工人\"}},", i % 40, i / 40, i % 9);
    s.back() = '}';
    s += "}";
    s.resize(kTextBytes, ' ');
    return s;
}

struct BenchEngine {
    std::string Dir;
    BenchEngine() {
        char tmpl[] = "/tmp/tidewold-bench-XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("no temp dir");
        Dir = tmpl;
        Engine::Log::SetQuiet(true);
        Engine::EngineOptions o;
        o.DataDir = Dir;
        Engine::Init(o);
    }
    ~BenchEngine() {
        Engine::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
};

std::string Crypt(bool encrypt, const std::string& in, const unsigned char* key, const unsigned char* iv) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::string out(in.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    auto* src = reinterpret_cast<const unsigned char*>(in.data());
    EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0);
    EVP_CipherUpdate(ctx, dst, &n1, src, static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx, dst + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

// The baseline: what any encrypted, durable save must do at least.
std::string PlainPass(const std::string& text, const std::string& dir) {
    unsigned char iv[16], key[16];
    RAND_bytes(iv, 16);
    PKCS5_PBKDF2_HMAC("PwQ", 3, iv, 16, 100, EVP_sha1(), 16, key);
    std::string file(reinterpret_cast<char*>(iv), 16);
    file += Crypt(true, text, key, iv);

    const std::string path = dir + "/Plain.bin", tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size()) || ::fsync(fd) != 0)
        throw std::runtime_error("plain write failed");
    ::close(fd);
    std::filesystem::rename(tmp, path);
    Engine::FileUtil::SyncDirectory(dir);

    std::string back = Engine::FileUtil::ReadAll(path).value();
    unsigned char key2[16];
    PKCS5_PBKDF2_HMAC("PwQ", 3, reinterpret_cast<const unsigned char*>(back.data()), 16, 100, EVP_sha1(), 16, key2);
    return Crypt(false, back.substr(16), key2, reinterpret_cast<const unsigned char*>(back.data()));
}

std::string StorePass(const std::string& text) {
    auto& store = Engine::GetService<Engine::SaveFileStore>();
    store.Write("Bench.es3", text);
    return store.Read("Bench.es3").value();
}

void BM_StoreWriteRead(benchmark::State& state) {
    BenchEngine engine;
    const std::string text = SampleText();
    for (auto _ : state) benchmark::DoNotOptimize(StorePass(text));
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
        store += std::chrono::duration<double, std::milli>(t1 - t0).count();
        plain += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["store_ms"] = store / n;
    state.counters["plain_ms"] = plain / n;
    state.counters["ratio"] = plain > 0 ? store / plain : 0;
}

} // namespace

BENCHMARK(BM_StoreWriteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOpenSslPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOverPlain)->Unit(benchmark::kMillisecond);
