/*
 * Decodes a recording into its size, the duration of each frame in milliseconds and the last
 * picture as RGBA, and measures how far two such pictures differ. decodeVideo picks one of three
 * readers by the file's ending, and each fills a DecodedVideo of its own. Failures come back as
 * text in its error field, so a caller checks that before trusting the rest. The readers differ
 * mainly in how they get durations: from end times, from stored delays, or from packets.
 */
#include "VideoDecode.h"

#include <gif_lib.h>
#include <webp/demux.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kittest {

namespace {

DecodedVideo decodeWebP(const std::string& path)
{
    DecodedVideo v;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a view of bytes, which therefore has to outlive the decoder.
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    // A file that could not be opened leaves bytes empty and ends here too.
    if (!decoder) {
        v.error = path + " is no animated WebP";
        return v;
    }
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    v.width = int(info.canvas_width);
    v.height = int(info.canvas_height);
    int before = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
            v.error = path + ": a frame cannot be decoded";
            break;
        }
        // The timestamp is when a frame ends, counted from the start, so the duration is the step
        // from the one before: 200, 600, 2640 gives 200, 400, 2040.
        v.durationsMs.push_back(timestamp - before);
        before = timestamp;
        // The pixels belong to the decoder and are overwritten by the next frame, hence the copy.
        v.last.assign(pixels, pixels + size_t(v.width) * size_t(v.height) * 4);
    }
    WebPAnimDecoderDelete(decoder);
    return v;
}

DecodedVideo decodeGif(const std::string& path)
{
    DecodedVideo v;
    int status = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &status);
    if (!gif || DGifSlurp(gif) == GIF_ERROR) {
        v.error = path + " is no GIF";
        if (gif) DGifCloseFile(gif, &status);
        return v;
    }
    v.width = gif->SWidth;
    v.height = gif->SHeight;
    // One canvas for all frames: a frame may cover only part of it, and the rest keeps what
    // earlier frames painted. Pixels never painted stay at alpha 0.
    std::vector<uint8_t> canvas(size_t(v.width) * size_t(v.height) * 4, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        // GIF delays count hundredths of a second: 20 becomes 200 ms.
        v.durationsMs.push_back(control.DelayTime * 10);
        // A frame's own palette goes before the one shared by the file.
        const ColorMapObject* colors = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; colors && y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                // A transparent pixel lets the earlier frame show through. Without transparency
                // the value is -1, which no index equals.
                if (index == control.TransparentColor) continue;
                const GifColorType c = colors->Colors[index];
                uint8_t* p = &canvas[(size_t(d.Top + y) * size_t(v.width) + size_t(d.Left + x)) * 4];
                p[0] = c.Red;
                p[1] = c.Green;
                p[2] = c.Blue;
                p[3] = 255;
            }
        }
    }
    v.last = canvas;
    DGifCloseFile(gif, &status);
    return v;
}

DecodedVideo decodeAv(const std::string& path)
{
    DecodedVideo v;
    AVFormatContext* container = nullptr;
    if (avformat_open_input(&container, path.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(container, nullptr) < 0) {
        v.error = path + " cannot be read by libavformat";
        // A failed open has already freed the container and set it to null; only a failure to find
        // the stream info leaves one to close.
        if (container) avformat_close_input(&container);
        return v;
    }
    const int index = av_find_best_stream(container, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVStream* stream = index >= 0 ? container->streams[index] : nullptr;
    const AVCodec* codec = stream ? avcodec_find_decoder(stream->codecpar->codec_id) : nullptr;
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!context || avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        v.error = path + ": no video stream that can be decoded";
        avcodec_free_context(&context);
        avformat_close_input(&container);
        return v;
    }
    context->thread_count = 1;
    v.width = context->width;
    v.height = context->height;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    AVFrame* lastFrame = av_frame_alloc();
    bool any = false;
    // One packet need not give exactly one frame, so this takes frames until the decoder has no
    // more ready and keeps just the newest. The old one is released first, because moving a
    // reference does not free what the target held.
    auto drain = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            av_frame_unref(lastFrame);
            av_frame_move_ref(lastFrame, frame);
            any = true;
        }
    };
    const AVRational ms{1, 1000};
    std::vector<int64_t> starts;
    while (av_read_frame(container, packet) >= 0) {
        if (packet->stream_index == index) {
            starts.push_back(av_rescale_q(packet->pts, stream->time_base, ms));
            v.durationsMs.push_back(int(av_rescale_q(packet->duration, stream->time_base, ms)));
            avcodec_send_packet(context, packet);
            drain();
        }
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the input has ended, so that it hands out the frames it
    // still holds back; without it the last picture could be an earlier one.
    avcodec_send_packet(context, nullptr);
    drain();
    // A container that keeps no duration per frame (WebM): each frame lasts
    // until the next one, the last until the end of the whole.
    for (size_t i = 0; i < v.durationsMs.size(); ++i) {
        if (v.durationsMs[i] != 0) continue;
        // The container's duration is in microseconds, so it is divided by 1000: 2640000 becomes
        // 2640, and a last frame starting at 600 lasts 2040 ms.
        const int64_t end = i + 1 < starts.size() ? starts[i + 1] : container->duration / (AV_TIME_BASE / 1000);
        v.durationsMs[i] = int(end - starts[i]);
    }
    if (any) {
        v.last.assign(size_t(v.width) * size_t(v.height) * 4, 0);
        // The size stays the same; only the pixel format changes to RGBA.
        SwsContext* convert =
            sws_getContext(v.width, v.height, AVPixelFormat(lastFrame->format), v.width, v.height, AV_PIX_FMT_RGBA,
                           SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        uint8_t* out[1] = {v.last.data()};
        const int stride[1] = {v.width * 4};
        sws_scale(convert, lastFrame->data, lastFrame->linesize, 0, v.height, out, stride);
        sws_freeContext(convert);
    } else {
        v.error = path + ": no frame could be decoded";
    }
    av_frame_free(&lastFrame);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&container);
    return v;
}

bool endsWith(const std::string& s, const char* end)
{
    const size_t n = std::strlen(end);
    // The length check comes first, as the subtraction would wrap around for a shorter string.
    // Case counts: ".GIF" does not match ".gif".
    return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

}  // namespace

DecodedVideo decodeVideo(const std::string& path)
{
    av_log_set_level(AV_LOG_ERROR);
    if (endsWith(path, ".webp")) return decodeWebP(path);
    if (endsWith(path, ".gif")) return decodeGif(path);
    return decodeAv(path);
}

PictureDifference comparePictures(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    PictureDifference d;
    // Two empty pictures also count as fully different, so that a failed decode cannot pass as a
    // match. It also keeps n above zero for the division.
    if (a.size() != b.size() || a.empty()) {
        d.largest = 255;
        d.mean = 255;
        return d;
    }
    double sum = 0;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (i % 4 == 3) continue;  // alpha
        const int diff = std::abs(int(a[i]) - int(b[i]));
        if (diff > d.largest) d.largest = diff;
        sum += diff;
        ++n;
    }
    // The mean is over colour channels, not pixels: a single pixel off by 3 in red alone gives
    // largest 3 and mean 1.
    d.mean = sum / double(n);
    return d;
}

}  // namespace kittest
