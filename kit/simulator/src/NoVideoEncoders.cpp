// A build without the encoder libraries (Windows, the browser): no video
// recordings. The Linux build has the encoders in src/video.
#include "kit/video/VideoEncoder.h"

#if !defined(KIT_VIDEO_ENCODERS)
namespace kit {

std::unique_ptr<VideoEncoder> createVideoEncoder(VideoFormat) { return nullptr; }

bool videoEncodersAvailable() { return false; }

}  // namespace kit
#endif
