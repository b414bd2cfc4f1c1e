// The encoders of the Linux build: one per format.
#include "AvVideoEncoder.h"
#include "GifVideoEncoder.h"
#include "WebPVideoEncoder.h"

namespace kit {

std::unique_ptr<VideoEncoder> createVideoEncoder(VideoFormat format)
{
    switch (format) {
    case VideoFormat::WebP: return std::make_unique<WebPVideoEncoder>();
    case VideoFormat::Gif: return std::make_unique<GifVideoEncoder>();
    case VideoFormat::WebM:
    case VideoFormat::Mp4: return std::make_unique<AvVideoEncoder>(format);
    }
    return nullptr;
}

bool videoEncodersAvailable() { return true; }

}  // namespace kit
