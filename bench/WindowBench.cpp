// The window's costs under Xvfb and Mesa's llvmpipe, each against a baseline measured in the same run:
//  - frame time of the level-mode scene being played at 1280x720, against an empty clear-and-swap frame
//    of the same window (median and 99th percentile);
//  - cold start: process start to the first drawn frame of the level-mode scene (the real yewcrest), with
//    and without a sound device, against BareWindow, which opens an SDL window with a GL context and only
//    clears it (no renderer, no shaders, none of our libraries);
//  - the peak resident memory of a played level, with and without a sound device, against this program
//    with --clear-only: the same window with the renderer built and one frame drawn through its passes.
// Lines starting with "= " carry the ratios for scripts/bench.
// Run it under a display, e.g. bench/window_bench.sh. Not a Google Benchmark program: a frame here is a
// whole window frame and the figures are distributions, so it measures and prints them itself.
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/player/EngineSystems.h"
#include "engine/player/FrameLoop.h"
#include "engine/player/InputScript.h"
#include "engine/player/Window.h"
#include "engine/render/CameraView.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Lens.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiBatch.h"
#include "engine/sdk/HouseAdLayer.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/assets/SoundBank.h"
#include "game/data/GameManager.h"
#include "game/data/PrefKeys.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace yc {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kFirstFrameLine = "window: first frame shown";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time of this process so far, every thread counted (llvmpipe rasterises on threads of its own), in
// milliseconds. Unlike wall time it hardly moves when other programs load the machine.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

struct Spread {
    double median = 0, p99 = 0;
};
Spread SpreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return {};
    const auto at = [&](double q) {
        return v[std::min(v.size() - 1, static_cast<std::size_t>(q * (v.size() - 1) + 0.5))];
    };
    return {at(0.5), at(0.99)};
}

// A level played with the mouse: a shot every 150 frames, each drawn for 24 frames towards the gold and a
// little differently each time, so some land in other rings. The level mode's start panel is skipped
// through the store (ArcadeSkipHelp).
std::string PlayScript(int frames) {
    std::string s;
    char line[64];
    int shot = 0;
    for (int start = 40; start + 30 < frames; start += 150, ++shot) {
        const float dy = 0.167f + 0.006f * static_cast<float>(shot % 3 - 1), dx = 0.014f;
        s += std::to_string(start) + " down 0.5 0.5\n";
        for (int i = 1; i <= 24; ++i) {
            const float t = static_cast<float>(i) / 24;
            std::snprintf(line, sizeof line, "%d move %.4f %.4f\n", start + i, 0.5f + dx * t, 0.5f + dy * t);
            s += line;
        }
        std::snprintf(line, sizeof line, "%d up %.4f %.4f\n", start + 25, 0.5f + dx, 0.5f + dy);
        s += line;
    }
    return s;
}

// The benchmark's window and its renderer; the renderer is null (with the reason printed) when
// no GL context could be made.
struct BenchWindow {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    static BenchWindow Open(bool vsync) {
        WindowSettings ws;
        ws.width = kWidth;
        ws.height = kHeight;
        ws.vsync = vsync;
        BenchWindow b;
        auto opened = Window::Open(ws);
        auto created = opened ? Renderer::Create() : Fail(opened.Error());
        if (created) {
            b.window = std::move(*opened);
            b.renderer = std::move(*created);
        } else {
            std::fprintf(stderr, "WindowBench: %s\n", created.Error().c_str());
        }
        return b;
    }
};

void PrepareDataDir(const std::filesystem::path& dir) {
    (void)PlayerPrefs::Open(dir / "settings.db");
    PlayerPrefs::SetInt(PrefKeys::kArcadeSkipHelp, 1);
    // The bow and arrow every player owns, equipped, so the played level looses its shots.
    PlayerPrefs::SetInt(PrefKeys::kUseBow, 1);
    PlayerPrefs::SetInt(PrefKeys::kUseArrow, 1);
    PlayerPrefs::Close();
}

// --- frame time -----------------------------------------------------------------------------------

// True while an ad is on screen over the level: the interstitial's loading overlay or the full-screen
// ad itself.
bool AdOnScreen() {
    if (const HouseAdLayer* layer = HouseAdLayer::Existing(); layer && layer->presented()) return true;
    const FakeLoadingInterstitial* fake = FakeLoadingInterstitial::instance.Get();
    const GameObject* overlay = fake ? fake->FakeLoadingCanvas.Get() : nullptr;
    return overlay && overlay->activeInHierarchy();
}

// The frames on which the level's first hit, first bull's-eye and completion were first heard: a cue's
// clip holds its samples from its first play on.
struct FirstEvents {
    struct Event {
        const char* what;
        std::vector<AudioClipPtr> cues;  // any of them
        std::int64_t frame = 0;
        double ms = 0, cpuMs = 0;
    };
    std::vector<Event> events;
    FirstEvents() {
        const SoundBank& bank = SoundBank::Get();
        events = {{"first hit", {bank.Clip("arrowHitTarget"), bank.Clip("hitTarget")}},
                  {"first bull's-eye", {bank.Clip("hitBullsEye"), bank.Clip("applausesound")}},
                  {"completion", {bank.Clip("wonapplause")}}};
    }
    void See(std::int64_t frame, double ms, double cpuMs) {
        for (Event& e : events)
            if (e.frame == 0 &&
                std::any_of(e.cues.begin(), e.cues.end(), [](const AudioClipPtr& c) { return c->isLoaded(); }))
                e = {e.what, e.cues, frame, ms, cpuMs};
    }
    bool AllSeen() const {
        return std::all_of(events.begin(), events.end(), [](const Event& e) { return e.frame > 0; });
    }
};

// The level's frames, each with its wall time, its CPU time (every thread) and whether an ad covered it.
struct Frames {
    std::vector<double> playMs, adMs, playCpuMs, adCpuMs, emptyMs, emptyCpuMs;
};

int FrameTimes(int frames) {
    test::TempDir data("window-bench");
    PrepareDataDir(data.path());
    Application::SetPersistentDataPath(data.path());
    (void)PlayerPrefs::Open(data.path() / "settings.db");
    Screen::SetSize(kWidth, kHeight);
    EngineSystems::Install(false);
    RegisterGameScenes();
    GameManager::Instance().Selected_Level = 1;

    BenchWindow bench = BenchWindow::Open(false);
    if (!bench.renderer) return 1;
    auto& window = bench.window;
    auto& renderer = bench.renderer;
    Screen::SetSize(window->WidthPx(), window->HeightPx());
    const int w = window->WidthPx(), h = window->HeightPx();

    Frames f;
    // The baseline: the same window, cleared and shown. It runs in blocks between the level's blocks, so
    // other work on the machine weighs on both alike.
    auto emptyFrames = [&](int count, bool keep) {
        for (int i = 0; i < count; ++i) {
            const double cpu0 = ProcessCpuMs();
            const auto t0 = Clock::now();
            window->PollEvents();
            renderer->BeginFrame(w, h);
            window->Swap();
            if (!keep) continue;
            f.emptyMs.push_back(Ms(Clock::now() - t0));
            f.emptyCpuMs.push_back(ProcessCpuMs() - cpu0);
        }
    };
    emptyFrames(60, false);  // warm up the driver

    SceneManager::LoadScene(4);
    World::Get().EndFrame();
    FontLibrary fonts;
    SceneRenderer scene(*renderer);
    CanvasRenderer canvas(*renderer, &fonts);
    UiBatch batch;
    InputScript script;
    if (const Result<> parsed = script.Parse(PlayScript(frames + 60)); !parsed) {
        std::fprintf(stderr, "WindowBench: %s\n", parsed.Error().c_str());
        return 1;
    }
    FrameLoop loop;
    RenderStats stats;
    FirstEvents firsts;
    constexpr int kWarmUp = 60, kBlock = 20, kEmptyBlock = 10;
    for (std::int64_t frame = 1; frame <= frames + kWarmUp; ++frame) {
        const bool measured = frame > kWarmUp;
        if (measured && (frame - kWarmUp) % kBlock == 1) emptyFrames(kEmptyBlock, true);
        const double cpu0 = ProcessCpuMs();
        const auto t0 = Clock::now();
        window->PollEvents();
        loop.Step(
            1.0f / 60.0f, [&] { script.FeedFrame(frame); },
            [&] {
                renderer->BeginFrame(w, h);
                batch.Clear();
                canvas.Build(batch, w, h);
                if (!batch.CoversScreen()) scene.Draw(w, h, batch);
                renderer->DrawUi(batch, &fonts.Atlas());
            });
        stats = renderer->Stats();
        window->Swap();
        const double ms = Ms(Clock::now() - t0), cpu = ProcessCpuMs() - cpu0;
        firsts.See(frame, ms, cpu);
        if (!measured) continue;
        const bool ad = AdOnScreen();
        (ad ? f.adMs : f.playMs).push_back(ms);
        (ad ? f.adCpuMs : f.playCpuMs).push_back(cpu);
    }

    const Spread e = SpreadOf(f.emptyMs), play = SpreadOf(f.playMs), ad = SpreadOf(f.adMs);
    const double longest = f.playMs.empty() ? 0 : *std::max_element(f.playMs.begin(), f.playMs.end());
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (const double x : v) sum += x;
        return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
    };
    const double emptyCpu = mean(f.emptyCpuMs), playCpu = mean(f.playCpuMs), adCpu = mean(f.adCpuMs);
    std::printf("frame time at %dx%d (%zu play frames, %zu ad frames, %zu clear+swap frames in blocks between)\n", w, h,
                f.playMs.size(), f.adMs.size(), f.emptyMs.size());
    std::printf("  play         median %7.2f ms   p99 %7.2f ms   longest %7.2f ms\n", play.median, play.p99, longest);
    std::printf("  ad on screen median %7.2f ms   p99 %7.2f ms\n", ad.median, ad.p99);
    std::printf("  clear+swap   median %7.2f ms   p99 %7.2f ms\n", e.median, e.p99);
    std::printf("  ratio        play %.2fx (p99 %.2fx), ad %.2fx (p99 %.2fx), longest play frame / its median %.2fx\n",
                play.median / e.median, play.p99 / e.p99, ad.median / e.median, ad.p99 / e.p99, longest / play.median);
    std::printf("  cpu per frame, all threads: play %.2f ms, ad %.2f ms, clear+swap %.2f ms\n", playCpu, adCpu,
                emptyCpu);
    for (const FirstEvents::Event& event : firsts.events)
        std::printf("  %-16s frame %4lld  %7.2f ms (cpu %.2f ms)\n", event.what, static_cast<long long>(event.frame),
                    event.ms, event.cpuMs);
    if (!firsts.AllSeen()) std::fprintf(stderr, "WindowBench: the level did not have all of its first events\n");
    std::printf("  last level frame: %d draw calls, %d triangles\n", stats.drawCalls, stats.triangles);
    std::printf("= frame_median %.4f\n= frame_p99 %.4f\n= frame_cpu %.4f\n", play.median / e.median, play.p99 / e.p99,
                playCpu / emptyCpu);
    std::printf("= ad_median %.4f\n= ad_p99 %.4f\n= ad_cpu %.4f\n", ad.median / e.median, ad.p99 / e.p99,
                adCpu / emptyCpu);
    double firstsMs = 0, firstsCpuMs = 0;
    for (const FirstEvents::Event& event : firsts.events) {
        firstsMs = std::max(firstsMs, event.ms);
        firstsCpuMs = std::max(firstsCpuMs, event.cpuMs);
    }
    std::printf("= longest_over_median %.4f\n= first_events_over_median %.4f\n", longest / play.median,
                firstsMs / play.median);
    // Their CPU time against the median play frame's: the wall time of those frames also waits for the
    // disk (a new best and a win are saved at once), which their CPU time leaves out.
    std::printf("= first_events_cpu_over_median %.4f\n", firstsCpuMs / SpreadOf(f.playCpuMs).median);

    World::Get().SendApplicationQuit();
    World::Get().Reset();
    EngineSystems::Uninstall();
    PlayerPrefs::Close();
    return 0;
}

// --- processes ------------------------------------------------------------------------------------

struct Run {
    double firstFrameMs = -1;  // from spawn to the first-frame line; -1 when it never came
    long peakRssKb = 0;
    int status = -1;
};

// VmHWM of a running process, in kB; 0 once it is gone.
long HighWaterKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Starts argv with extra NAME=VALUE entries in its environment, times the first-frame line on its stderr,
// waits for it to end.
Run Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (const std::string& e : extraEnv) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    std::string text;
    char buffer[4096];
    const auto deadline = Clock::now() + std::chrono::minutes(4);
    for (;;) {
        // The child's own high-water mark, read while it runs: the rusage of a spawned child also counts
        // the spawning process's memory, which here holds a GL driver of its own.
        run.peakRssKb = std::max(run.peakRssKb, HighWaterKb(pid));
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = poll(&p, 1, 10);
        if (ready < 0 || Clock::now() > deadline) break;
        if (ready == 0) continue;
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (run.firstFrameMs < 0 && text.find(kFirstFrameLine) != std::string::npos)
            run.firstFrameMs = Ms(Clock::now() - start);
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int ClearOnly() {
    BenchWindow bench = BenchWindow::Open(true);
    if (!bench.renderer) return 1;
    auto& window = bench.window;
    auto& renderer = bench.renderer;
    const int w = window->WidthPx(), h = window->HeightPx();
    renderer->BeginFrame(w, h);
    // A software GL driver compiles a program's code when it first draws with it: one small box, the
    // sky and one UI quad make the driver's floor the same as the played level's.
    const MeshHandle box = renderer->Upload(MeshBuilder::Box({1, 1, 1}));
    DrawList list;
    list.AddMesh(box, glm::translate(Matrix4(1.0f), Vector3{0, 0, -5}), Material{});
    const Lens lens;
    renderer->DrawWorld(CameraView::From(Matrix4(1.0f), lens, static_cast<float>(w) / h), Environment{}, list);
    UiBatch batch;
    batch.AddQuad(Rect{10, 10, 20, 20}, Color::White());
    renderer->DrawUi(batch, nullptr);
    window->Swap();
    std::fprintf(stderr, "%s\n", kFirstFrameLine);
    return 0;
}

// OpenAL Soft's "null" output is a real device with its mixer running, as a sound card's would; an
// unknown driver name leaves the game with no device, so it plays silently.
const std::vector<std::string> kSoundDevice = {"ALSOFT_DRIVERS=null"};
const std::vector<std::string> kNoSoundDevice = {"ALSOFT_DRIVERS=no-such-driver"};

int Processes(const std::string& self, const std::string& bare, const std::string& game, int runs) {
    test::TempDir data("window-bench");
    PrepareDataDir(data.path());
    const std::string dir = data.path().string();
    // --verbose: the first-frame line is an info line of the log, which the terminal only shows with it.
    const std::vector<std::string> firstFrame = {game, "--verbose",  "--scene", "4",        "--level",
                                                 "1",  "--data-dir", dir,       "--frames", "1"};
    std::vector<double> floor, silent, sound;
    long clearRss = 0, bareRss = 0;
    for (int i = 0; i < runs; ++i) {
        const Run b = Spawn({bare});
        const Run c = Spawn({self, "--clear-only"});
        const Run g = Spawn(firstFrame, kNoSoundDevice);
        const Run s = Spawn(firstFrame, kSoundDevice);
        if (b.firstFrameMs < 0 || c.firstFrameMs < 0 || g.firstFrameMs < 0 || s.firstFrameMs < 0) {
            std::fprintf(stderr, "WindowBench: a process did not draw its first frame (status %d, %d, %d, %d)\n",
                         b.status, c.status, g.status, s.status);
            return 1;
        }
        floor.push_back(b.firstFrameMs);
        silent.push_back(g.firstFrameMs);
        sound.push_back(s.firstFrameMs);
        clearRss = std::max(clearRss, c.peakRssKb);
        bareRss = std::max(bareRss, b.peakRssKb);
    }
    const double b = SpreadOf(floor).median, g = SpreadOf(silent).median, s = SpreadOf(sound).median;
    std::printf("cold start to the first drawn frame (median of %d runs each)\n", runs);
    std::printf("  level mode   %7.1f ms, with a sound device %7.1f ms\n  bare window  %7.1f ms\n", g, s, b);
    std::printf("  ratio        %7.2fx, with a sound device %7.2fx\n", g / b, s / b);

    // A level played for half a minute with the mouse.
    constexpr int kPlayFrames = 1800;
    const std::string script = (data.path() / "play.txt").string();
    std::ofstream(script) << PlayScript(kPlayFrames);
    const std::vector<std::string> levelArgs = {
        "--scene", "4", "--level", "1", "--data-dir", dir, "--input", script, "--frames", std::to_string(kPlayFrames)};
    std::vector<std::string> windowed = {game}, headless = {game, "--headless"};
    windowed.insert(windowed.end(), levelArgs.begin(), levelArgs.end());
    headless.insert(headless.end(), levelArgs.begin(), levelArgs.end());
    const Run played = Spawn(windowed, kNoSoundDevice);
    const Run playedWithSound = Spawn(windowed, kSoundDevice);
    const Run plain = Spawn(headless);
    const auto mb = [](long kb) { return static_cast<double>(kb) / 1024.0; };
    std::printf("peak resident memory\n  played level %7.1f MB, with a sound device %7.1f MB (status %d, %d)\n",
                mb(played.peakRssKb), mb(playedWithSound.peakRssKb), played.status, playedWithSound.status);
    std::printf("  clear only   %7.1f MB (the same window with its shaders built)\n", mb(clearRss));
    std::printf("  bare window  %7.1f MB (an SDL window with a GL context, cleared)\n", mb(bareRss));
    std::printf("  headless     %7.1f MB (the same level with no window and no GL)\n", mb(plain.peakRssKb));
    const double clear = static_cast<double>(clearRss);
    std::printf("= cold_start %.4f\n= cold_start_sound %.4f\n", g / b, s / b);
    std::printf("= memory %.4f\n= memory_sound %.4f\n", static_cast<double>(played.peakRssKb) / clear,
                static_cast<double>(playedWithSound.peakRssKb) / clear);
    std::printf("= memory_sound_bare %.4f\n",
                static_cast<double>(playedWithSound.peakRssKb) / static_cast<double>(bareRss));
    return played.status == 0 && playedWithSound.status == 0 ? 0 : 1;
}

}  // namespace
}  // namespace yc

int main(int argc, char** argv) {
    int frames = 600, runs = 5;
    std::string game = (std::filesystem::path(argv[0]).parent_path() / ".." / "yewcrest").lexically_normal().string();
    bool clearOnly = false, framesOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--clear-only")
            clearOnly = true;
        else if (a == "--frames-only")  // only the frame times: for a profiler
            framesOnly = true;
        else if (a == "--frames" && i + 1 < argc)
            frames = std::stoi(argv[++i]);
        else if (a == "--runs" && i + 1 < argc)
            runs = std::stoi(argv[++i]);
        else if (a == "--yewcrest" && i + 1 < argc)
            game = argv[++i];
        else {
            std::fprintf(stderr, "usage: WindowBench [--frames N] [--frames-only] [--runs N] [--yewcrest PATH]\n");
            return 2;
        }
    }
    if (clearOnly) return yc::ClearOnly();
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    const std::string bare = (self.parent_path() / "BareWindow").string();
    if (const int status = yc::FrameTimes(frames)) return status;
    if (framesOnly) return 0;
    return yc::Processes(self.string(), bare, game, runs);
}
