#ifndef FORMS_PICTURECODEC_H
#define FORMS_PICTURECODEC_H

#include "geometry.h"
#include "pictureformat.h"

#include <memory>
#include <string>

namespace forms {

class PictureBytes;
class PictureData;
struct PictureInfo;

// A platform's picture decoders as the core's loading uses them. The core
// checks a file's bytes, chooses which image of it to decode at which size
// and collects the outcomes in load order; the codec only decodes.
class PictureCodec
{
public:
    enum class Outcome { Decoded, CutShort, Damaged };

    // A decode the codec has begun. A codec that decodes at once gives one
    // already finished; another decodes on other threads, or in the page,
    // until it is waited for.
    class Decode
    {
    public:
        virtual ~Decode();
        virtual Outcome wait() = 0;
    };

    // One decode of one image of a file to a size in pixels. The shown image
    // is decoded for the box of its first paint, and the codec may keep those
    // pixels for that paint; the others only to check them. box: that box in
    // device pixels where it is known, else empty; the size covers it where
    // the picture's own size does. sideBySide: the decode may go on while the
    // core loads more pictures.
    struct Request
    {
        int frame = 0;
        Size size;
        Size box;
        bool shown = false;
        bool sideBySide = false;
    };

    virtual ~PictureCodec();

    // A decode that ended as soon as it began, for a codec that decodes at once.
    static std::unique_ptr<Decode> finished(Outcome outcome);

    // Whether this system has a decoder of the format.
    virtual bool decodes(PictureFormat format) const = 0;
    // The device pixels to a pixel of the screen that pictures are shown on.
    virtual double deviceScale() const = 0;

    // What the backend keeps of a picture file, to decode it when painting.
    virtual std::shared_ptr<PictureData> keep(PictureBytes bytes, const PictureInfo &info) = 0;
    virtual std::unique_ptr<Decode> decode(const std::shared_ptr<PictureData> &picture, const Request &request) = 0;
};

} // namespace forms

#endif
