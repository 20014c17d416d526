#include "application.h"
#include "backend.h"
#include "combobox.h"
#include "commandbutton.h"
#include "errorreport.h"
#include "form.h"
#include "formaccess.h"
#include "page.h"
#include "pagefunctions.h"
#include "report.h"
#include "runtimeerror.h"
#include "surface.h"
#include "timer.h"
#include "trace.h"
#include "tracerules.h"
#include "webwindow.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace forms {

namespace {

// The page runs one program, whose form lives as long as the page.
std::unique_ptr<Form> &running()
{
    static std::unique_ptr<Form> form;
    return form;
}

std::string takeText(char *text)
{
    std::string result(text);
    std::free(text);
    return result;
}

// The program's form while it takes events: null before it has started and
// once a run-time error has ended it.
Form *liveForm()
{
    Form *form = running().get();
    return form && !form->hasEnded() ? form : nullptr;
}

// The control an event of the page names, by its index in the form, if it is
// of the class the event is for.
template <class T>
T *controlAt(int index)
{
    Form *form = liveForm();
    if (!form || index < 0 || std::size_t(index) >= form->controls().size())
        return nullptr;
    return dynamic_cast<T *>(form->controls()[std::size_t(index)].get());
}

Surface *surface()
{
    Form *form = liveForm();
    return form ? FormAccess::surface(*form) : nullptr;
}

// What an event changed shows in the frame after it.
void paintChanges()
{
    if (Form *form = liveForm())
        static_cast<web::WebWindow *>(FormAccess::peer(*form))->paintChanges();
}

} // namespace

namespace web {

Language pageLanguage()
{
    return languageOf(takeText(forms_web_language()));
}

} // namespace web

int run(int, char **, const std::string &name, const std::function<std::unique_ptr<Form>()> &createForm)
{
    setProgramName(name);
    trace::setRules(traceRulesFromQuery(takeText(forms_web_traceQuery())));
    trace::setSink([](std::string_view line) { forms_web_log(std::string(line).c_str()); });
    setErrorReporter([](const RuntimeError &error) { backend().showReport(error); });
    const Language language = web::pageLanguage();
    const FolderTexts folder = folderTexts(language);
    forms_web_setFolderTexts(folder.button.c_str(), folder.beforeName.c_str(), folder.afterName.c_str());

    running() = openForm(createForm);
    if (!running()) {
        forms_web_end(endedNotice(name, language).c_str());
        return 1;
    }
    // The page goes on dispatching the program's events after main returns.
    forms_web_started();
    return 0;
}

} // namespace forms

// What the page forwards, one event at a time.
extern "C" {

EMSCRIPTEN_KEEPALIVE void forms_web_press(int x, int y, double milliseconds)
{
    if (forms::Surface *surface = forms::surface())
        surface->press({x, y}, std::int64_t(milliseconds));
    forms::paintChanges();
}

EMSCRIPTEN_KEEPALIVE void forms_web_release(int x, int y)
{
    if (forms::Surface *surface = forms::surface())
        surface->release({x, y});
    forms::paintChanges();
}

EMSCRIPTEN_KEEPALIVE void forms_web_cancelPress()
{
    if (forms::Surface *surface = forms::surface())
        surface->cancelPress();
    forms::paintChanges();
}

EMSCRIPTEN_KEEPALIVE void forms_web_space(int down, int autoRepeat)
{
    if (forms::Surface *surface = forms::surface())
        down ? surface->spacePressed(autoRepeat != 0) : surface->spaceReleased(autoRepeat != 0);
    forms::paintChanges();
}

EMSCRIPTEN_KEEPALIVE void forms_web_click(int index)
{
    if (auto *button = forms::controlAt<forms::CommandButton>(index))
        button->click();
    forms::paintChanges();
}

EMSCRIPTEN_KEEPALIVE void forms_web_choose(int index, int item)
{
    if (auto *list = forms::controlAt<forms::ComboBox>(index))
        list->choose(item);
    forms::paintChanges();
}

EMSCRIPTEN_KEEPALIVE void forms_web_step(int index, int by)
{
    if (auto *list = forms::controlAt<forms::ComboBox>(index))
        list->step(by);
    forms::paintChanges();
}

EMSCRIPTEN_KEEPALIVE void forms_web_wheel(int index, int delta, int hasFocus)
{
    if (auto *list = forms::controlAt<forms::ComboBox>(index))
        list->wheel(delta, hasFocus != 0);
    forms::paintChanges();
}

EMSCRIPTEN_KEEPALIVE void forms_web_timer(int index)
{
    if (auto *timer = forms::controlAt<forms::Timer>(index))
        timer->tick();
    forms::paintChanges();
}
}
