/*
 * Encodes RGBA pictures to VP9 or H.264 and muxes them into a VideoOutput through libavformat's
 * custom I/O. begin() sets up container, codec and colour converter and writes the header; each
 * add() converts one picture, stamps it and hands it to encode(), which drains the finished
 * packets into the container; end() flushes the codec and writes the trailer. The calls must come
 * in that order, and the output has to stay alive throughout, because the I/O callbacks hold a
 * plain pointer to it.
 */
#include "AvVideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "kit/video/VideoOutput.h"

namespace kit {

namespace {

constexpr int IO_BUFFER_SIZE = 1 << 16;

int writeToOutput(void* opaque, uint8_t* data, int size)
{
    auto* out = static_cast<VideoOutput*>(opaque);
    return out->write(data, size_t(size)) ? size : AVERROR(ENOSPC);
}

int64_t seekInOutput(void* opaque, int64_t offset, int whence)
{
    auto* out = static_cast<VideoOutput*>(opaque);
    // AVSEEK_SIZE asks for the size and must not move the position.
    if (whence & AVSEEK_SIZE) return out->size();
    // AVSEEK_FORCE is a flag added to `whence`; without it the plain SEEK_ value is left.
    if (!out->seek(offset, whence & ~AVSEEK_FORCE)) return AVERROR(EIO);
    return out->tell();
}

std::string avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Also cleans up after a begin() that stopped halfway, hence the null checks. The container
// doesn't own a custom I/O context, so io_ is freed separately, and its buffer through io_->buffer
// because libavformat may have replaced the one allocated in begin(). stream_ belongs to the
// container and goes with it.
AvVideoEncoder::~AvVideoEncoder()
{
    if (convert_) sws_freeContext(convert_);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    if (container_) avformat_free_context(container_);
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

// Returns false so that callers can return its result directly. An error of the output comes
// first, since the library's code would merely be its consequence.
bool AvVideoEncoder::failed(const char* what, int code, std::string& error)
{
    if (out_ && out_->failed()) {
        error = out_->error();
    } else {
        error = std::string("the ") + (format_ == VideoFormat::WebM ? "WebM" : "MP4") + " encoder failed " + what +
                (code ? ": " + avError(code) : std::string());
    }
    return false;
}

bool AvVideoEncoder::begin(VideoOutput& out, int width, int height, int fps, std::string& error)
{
    out_ = &out;
    width_ = width;
    height_ = height;
    av_log_set_level(AV_LOG_ERROR);  // the libraries' progress reports would fill the run's output
    const bool webm = format_ == VideoFormat::WebM;
    const char* codecName = webm ? "libvpx-vp9" : "libx264";
    const AVCodec* codec = avcodec_find_encoder_by_name(codecName);
    if (!codec) {
        error = std::string("this build's libavcodec has no ") + codecName + " encoder";
        return false;
    }
    int code = avformat_alloc_output_context2(&container_, nullptr, webm ? "webm" : "mp4", nullptr);
    if (code < 0 || !container_) return failed("to start", code, error);
    container_->flags |= AVFMT_FLAG_BITEXACT | AVFMT_FLAG_CUSTOM_IO;
    auto* buffer = static_cast<unsigned char*>(av_malloc(IO_BUFFER_SIZE));
    io_ = buffer ? avio_alloc_context(buffer, IO_BUFFER_SIZE, 1, &out, nullptr, writeToOutput, seekInOutput) : nullptr;
    if (!io_) {
        // The context takes over the buffer only when it is created; until then it has to be freed
        // here. av_free accepts null.
        av_free(buffer);
        return failed("to start", AVERROR(ENOMEM), error);
    }
    container_->pb = io_;
    stream_ = avformat_new_stream(container_, nullptr);
    codec_ = avcodec_alloc_context3(codec);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!stream_ || !codec_ || !frame_ || !packet_) return failed("to start", AVERROR(ENOMEM), error);
    codec_->width = width;
    codec_->height = height;
    // One tick is one frame of the recording, the unit in which add() counts time_.
    codec_->time_base = AVRational{1, fps};
    codec_->framerate = AVRational{fps, 1};
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    // These tags tell players how to turn the colours back; they match swscale's default BT.601
    // matrix and limited range.
    codec_->colorspace = AVCOL_SPC_SMPTE170M;
    codec_->color_primaries = AVCOL_PRI_SMPTE170M;
    codec_->color_trc = AVCOL_TRC_SMPTE170M;
    codec_->color_range = AVCOL_RANGE_MPEG;
    codec_->thread_count = 1;  // one thread: the same file on every run
    // Counts pictures, not time: with 30 fps a key frame comes after 300 pictures at the latest,
    // which is longer than ten seconds when pictures stay up.
    codec_->gop_size = fps * 10;
    // Without B-frames packets leave in the order of their time stamps, which suits the lookup
    // from the front in encode().
    codec_->max_b_frames = 0;
    codec_->flags |= AV_CODEC_FLAG_BITEXACT;
    // Containers such as MP4 keep the codec's headers in their own header. The flag has to be set
    // before the codec is opened.
    if (container_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (webm) {
        // Constant quality; realtime speed: screens are flat colours and text.
        codec_->bit_rate = 0;
        av_dict_set(&options, "crf", "30", 0);
        av_dict_set(&options, "deadline", "realtime", 0);
        av_dict_set(&options, "cpu-used", "8", 0);
        av_dict_set(&options, "lag-in-frames", "0", 0);
        av_dict_set(&options, "row-mt", "0", 0);
    } else {
        av_dict_set(&options, "preset", "veryfast", 0);
        av_dict_set(&options, "crf", "23", 0);
        av_dict_set(&options, "tune", "animation", 0);
    }
    code = avcodec_open2(codec_, codec, &options);
    av_dict_free(&options);
    if (code < 0) return failed("to start", code, error);
    // Copied after opening, because the codec fills in its header data there.
    code = avcodec_parameters_from_context(stream_->codecpar, codec_);
    if (code < 0) return failed("to start", code, error);
    // Just a wish: avformat_write_header may choose another time base, so encode() rescales each
    // packet.
    stream_->time_base = codec_->time_base;
    code = avformat_write_header(container_, nullptr);
    if (code < 0) return failed("on its header", code, error);
    headerWritten_ = true;
    frame_->format = AV_PIX_FMT_YUV420P;
    frame_->width = width;
    frame_->height = height;
    code = av_frame_get_buffer(frame_, 0);
    if (code < 0) return failed("to start", code, error);
    convert_ = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                              SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (!convert_) return failed("to start", AVERROR(ENOMEM), error);
    time_ = 0;
    return true;
}

bool AvVideoEncoder::encode(AVFrame* frame, std::string& error)
{
    // A null frame starts draining: the codec then gives out what it still holds and ends with
    // AVERROR_EOF.
    int code = avcodec_send_frame(codec_, frame);
    if (code < 0) return failed("on a picture", code, error);
    for (;;) {
        code = avcodec_receive_packet(codec_, packet_);
        // Both codes mean success: EAGAIN that the codec wants another picture, EOF that it is
        // drained.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
        if (code < 0) return failed("on a picture", code, error);
        // Each packet lasts until the next picture's time stamp.
        const auto at = std::find(starts_.begin(), starts_.end(), packet_->pts);
        // The duration is in codec ticks, so it must be set before the rescaling below.
        if (at != starts_.end()) packet_->duration = durations_[size_t(at - starts_.begin())];
        av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        code = av_interleaved_write_frame(container_, packet_);
        av_packet_unref(packet_);
        if (code < 0 || out_->failed()) return failed("writing", code, error);
        // Time stamps already written are not looked up again.
        if (at != starts_.end()) {
            // The count is taken before erase() makes `at` invalid. Both vectors lose the same
            // entries, so their indices keep matching.
            const size_t done = size_t(at - starts_.begin()) + 1;
            starts_.erase(starts_.begin(), starts_.begin() + long(done));
            durations_.erase(durations_.begin(), durations_.begin() + long(done));
        }
    }
}

bool AvVideoEncoder::add(const uint8_t* rgba, long frames, std::string& error)
{
    // The codec may still hold a reference to the last picture's buffer; this gives the frame its
    // own buffer before it is overwritten.
    int code = av_frame_make_writable(frame_);
    if (code < 0) return failed("on a picture", code, error);
    const uint8_t* source[1] = {rgba};
    const int sourceStride[1] = {width_ * 4};
    sws_scale(convert_, source, sourceStride, 0, height_, frame_->data, frame_->linesize);
    // Pictures lasting 3 and then 5 frames get the time stamps 0 and 3, and time_ ends at 8.
    frame_->pts = time_;
    starts_.push_back(time_);
    durations_.push_back(frames);
    time_ += frames;
    return encode(frame_, error);
}

bool AvVideoEncoder::end(std::string& error)
{
    // The codec's last packets must be in the container before the trailer closes it.
    if (!encode(nullptr, error)) return false;
    const int code = av_write_trailer(container_);
    // Pushes the bytes still buffered to the output, so the check for a failed output has to come
    // after it.
    avio_flush(io_);
    if (code < 0 || out_->failed()) return failed("on its end", code, error);
    return true;
}

}  // namespace kit
