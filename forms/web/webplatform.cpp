/*
 * Builds a form's window and the page elements of its controls, and reads the program's pictures
 * and files for the runtime. createPeers makes the window, then adds the controls one by one, then
 * sets the focus order. A control's index in form.controls() is what ties it to its element, so
 * the same index is used in each of these calls.
 */
#include "controlclass.h"
#include "elementpeer.h"
#include "fileread.h"
#include "fontcss.h"
#include "form.h"
#include "layout.h"
#include "pagefunctions.h"
#include "platform.h"
#include "trace.h"
#include "units.h"
#include "webpicture.h"
#include "webwindow.h"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace forms {

namespace {

// The page's handle of a picture the layout names, 0 for none.
int pictureHandle(std::string_view resource)
{
    if (resource.empty())
        return 0;
    // WebPicture's destructor releases the handle in the page, so a picture has to outlive the
    // button that was given its number. Each call adds an entry, also for a name asked before.
    static std::vector<Picture> kept; // the buttons show them for the program's life
    kept.push_back(resourcePicture(resource));
    return web::WebPicture::of(kept.back())->handle();
}

void addElement(Control &control, int index, int depth)
{
    const ControlLayout &layout = control.layout();
    // A twip is 1/1440 inch, so at 96 to the inch 15 twips make a pixel: a width of 1500 becomes
    // 100.
    const Rect rect = twipsToPixels(layout.left, layout.top, layout.width, layout.height, platform::logicalDpi());
    const std::string name = toUtf8(accessibleName(layout));
    const std::string font = web::fontCss(layout.font);
    switch (layout.type) {
    case ControlClass::CommandButton:
        forms_web_addButton(index, rect.x, rect.y, rect.width, rect.height, depth, toUtf8(layout.caption).c_str(),
                            name.c_str(), toUtf8(layout.toolTipText).c_str(), toUtf8(layout.description).c_str(),
                            font.c_str(), pictureHandle(layout.picture), pictureHandle(layout.downPicture));
        break;
    case ControlClass::ComboBox: {
        // The page takes the list as one string with a line feed after each item: "a" and "b" go
        // as "a\nb\n", an empty list as "".
        std::u16string items;
        for (std::u16string_view item : layout.list) {
            items += item;
            items += u'\n';
        }
        forms_web_addList(index, rect.x, rect.y, rect.width, rect.height, depth, toUtf8(layout.text).c_str(),
                          name.c_str(), toUtf8(items).c_str(), font.c_str());
        break;
    }
    case ControlClass::TextBox:
        forms_web_addTextBox(index, rect.x, rect.y, rect.width, rect.height, depth, toUtf8(layout.text).c_str(),
                             name.c_str(), font.c_str());
        break;
    case ControlClass::Timer:
        // A timer that is disabled or has no interval is not started in the page, but still uses
        // up its index.
        if (layout.enabled && layout.interval > 0)
            forms_web_addTimer(index, layout.interval);
        return;
    case ControlClass::Image:
    case ControlClass::Label: {
        // Painted on the canvas; described to screen readers beneath it.
        const int role = layout.type == ControlClass::Label ? 1 : 0;
        forms_web_describe(index, role, name.c_str());
        return;
    }
    }
    // Timers, images and labels have returned above, so they get no ElementPeer here.
    control.attach(std::make_unique<web::ElementPeer>(index));
}

} // namespace

std::unique_ptr<FormPeer> platform::createPeers(Form &form)
{
    auto window = std::make_unique<web::WebWindow>(form);
    const auto &controls = form.controls();
    // The depth counts down as the index goes up: of three controls the first gets 3 and the last
    // 1.
    for (std::size_t i = 0; i < controls.size(); ++i)
        addElement(*controls[i], int(i), int(controls.size() - i));

    // The page knows controls by index only, so each pointer is looked up in the form: with
    // controls A, B, C, the order C, A goes as 2, 0.
    std::vector<int> order;
    for (const Control *control : form.focusOrder()) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].get() == control)
                order.push_back(int(i));
        }
    }
    forms_web_setFocusOrder(order.data(), int(order.size()));
    return window;
}

std::optional<std::string> platform::resourceBytes(std::string_view name)
{
    // The program's pictures are embedded in its file system under this folder.
    std::ifstream in("/resources/" + std::string(name), std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    // The stream was opened at its end, so tellg gives the size; without the seek back, the read
    // would find nothing.
    std::string bytes(std::size_t(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

std::string platform::readFile(std::string_view path, std::uintmax_t maxSize)
{
    char *data = nullptr;
    int size = 0;
    const int status = forms_web_readFile(std::string(path).c_str(), double(maxSize), &data, &size);
    // Copied and freed before the switch, so that the page's buffer is let go whatever the status.
    std::string bytes(data, std::size_t(size));
    std::free(data);
    // The fail functions must not return, or one case would run on into the next. For any other
    // status the bytes are not the file's contents but go to failFileAccess.
    switch (status) {
    case 0:
        return bytes;
    case 1:
        failFileNotFound(path);
    case 3:
        failFileTooLarge(path);
    default:
        failFileAccess(bytes, path);
    }
}

// CSS pixels: 96 to the inch, as on a desktop at its standard scale; the
// browser's own zoom and device pixel ratio scale them further.
double platform::logicalDpi()
{
    return 96.0;
}

} // namespace forms
