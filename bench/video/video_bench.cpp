// The cost of the video recordings, on the instrument's own pictures (a
// continuous test on the main screen, from Start on; fixed clock):
//  - BM_EncodePicture/FORMAT/ZOOM: one picture handed to the encoder, the
//    pictures of a test run in turn (each differs from the one before by
//    what a tick changed), at zoom 1 (1024 x 600) and 2 (2048 x 1200);
//  - BM_TenSecondClip/FORMAT: a headless recording of 10 seconds of a test
//    run (500 ticks, 25 frames a second) into a file: the counter "bytes" is
//    the file's size, "x_real_time" how many times faster than real time it
//    was made (the whole run: ticks, drawing, recording). Run it on one core
//    (taskset -c 0) for the one-core figure.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AppRun.h"
#include "kit/video/VideoEncoder.h"
#include "kit/video/VideoOutput.h"
#include "kit/video/VideoPicture.h"
#include "kit/video/VideoRecorder.h"

namespace {

constexpr const char* FORMAT_NAMES[] = {"webp", "gif", "webm", "mp4"};

int32_t fixed_clock() { return 1797413400; }

AppStart main_screen()
{
    AppStart start;
    start.options.screen = "main";
    start.clock = fixed_clock;
    return start;
}

// The pictures of `count` ticks of a test run, composed at `zoom`.
std::vector<std::vector<uint8_t>> test_run_pictures(int zoom, int count, int& width, int& height)
{
    AppRun run(main_screen());
    run.hal.runFrames(5);
    run.tap("startButton");
    kit::VideoPicture picture;
    picture.setUp(run.hal.getDisplayWidth(), run.hal.getDisplayHeight(), zoom, nullptr);
    width = picture.width();
    height = picture.height();
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 0; i < count; ++i) {
        run.hal.runFrames(1);
        pictures.emplace_back(size_t(width) * size_t(height) * 4);
        picture.compose(run.hal.frameBuffer(), kit::TouchMark(), pictures.back().data());
    }
    return pictures;
}

void BM_EncodePicture(benchmark::State& st)
{
    const auto format = kit::VideoFormat(st.range(0));
    const int zoom = int(st.range(1));
    int width = 0, height = 0;
    const std::vector<std::vector<uint8_t>> pictures = test_run_pictures(zoom, 50, width, height);
    kit::VideoOutput out;
    std::string error;
    std::unique_ptr<kit::VideoEncoder> encoder = kit::createVideoEncoder(format);
    if (!out.open("/dev/null", error) || !encoder || !encoder->begin(out, width, height, 25, error)) {
        st.SkipWithError(error.c_str());
        return;
    }
    size_t i = 0;
    for (auto _ : st) {
        if (!encoder->add(pictures[i++ % pictures.size()].data(), 1, error)) {
            st.SkipWithError(error.c_str());
            return;
        }
    }
    encoder->end(error);  // after the timed loop
    st.SetLabel(std::string(FORMAT_NAMES[st.range(0)]) + " " + std::to_string(width) + "x" + std::to_string(height));
}

void BM_TenSecondClip(benchmark::State& st)
{
    const auto format = kit::VideoFormat(st.range(0));
    const std::string path = std::string("/tmp/qrt9-video-bench.") + FORMAT_NAMES[st.range(0)];
    long bytes = 0, pictures = 0;
    double seconds = 0;
    for (auto _ : st) {
        AppRun run(main_screen());
        kit::VideoRecorder recorder;
        kit::VideoSettings settings;
        settings.path = path;
        settings.format = format;
        std::string error;
        const auto began = std::chrono::steady_clock::now();
        if (!recorder.start(settings, nullptr, run.hal.frameBuffer(), 20.0, error)) {
            st.SkipWithError(error.c_str());
            return;
        }
        run.hal.setFrameSink(&recorder);
        run.hal.runFrames(5);
        run.tap("startButton");
        run.hal.runFrames(500 - 7);
        if (!recorder.stop(error)) {
            st.SkipWithError(error.c_str());
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        run.hal.setFrameSink(nullptr);
        pictures = recorder.pictures();
        struct stat info;
        bytes = stat(path.c_str(), &info) == 0 ? long(info.st_size) : -1;
    }
    std::remove(path.c_str());
    st.counters["bytes"] = double(bytes);
    st.counters["pictures"] = double(pictures);
    st.counters["x_real_time"] = 10.0 * double(st.iterations()) / seconds;
    st.SetLabel(FORMAT_NAMES[st.range(0)]);
}

}  // namespace

BENCHMARK(BM_EncodePicture)->ArgsProduct({{0, 1, 2, 3}, {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenSecondClip)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2);
