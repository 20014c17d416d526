#ifndef FORMS_PICTUREBATCH_H
#define FORMS_PICTUREBATCH_H

#include "picturecodec.h"

#include <memory>
#include <string>
#include <vector>

namespace forms {

// The pictures of a window being made, which decode side by side while the
// window's controls are made. Pictures loaded while a batch lives join it;
// finishing it waits for them all and raises the run-time error of the first
// damaged one in the order they were loaded, whichever failed first.
class PictureBatch
{
public:
    PictureBatch();
    // Waits for what was not finished, reporting nothing.
    ~PictureBatch();

    PictureBatch(const PictureBatch &) = delete;
    PictureBatch &operator=(const PictureBatch &) = delete;

    void finish();

    // The batch that pictures loaded now join, if any.
    static PictureBatch *current();

    struct Pending
    {
        std::string name;
        std::unique_ptr<PictureCodec::Decode> decode;
    };

    // The decodes of one picture, waited for when the batch finishes.
    void add(std::vector<Pending> decodes);

    // Waits for every decode, in order, then raises the error of the first that failed.
    static void finishInOrder(std::vector<Pending> pending);

private:
    std::vector<Pending> m_pending;
    PictureBatch *m_previous;
};

} // namespace forms

#endif
