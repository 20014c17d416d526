/*
 * Creates a form and starts it, returning null when construction raises a run-time error, which is
 * reported here, or when start() fails.
 */
#include "application.h"
#include "errorreport.h"
#include "form.h"
#include "runtimeerror.h"

namespace forms {

std::unique_ptr<Form> openForm(const std::function<std::unique_ptr<Form>()> &createForm)
{
    std::unique_ptr<Form> form;
    try {
        form = createForm();
    } catch (const RuntimeError &error) {
        reportError(error);
        return nullptr;
    }
    if (!form->start())
        return nullptr;
    return form;
}

} // namespace forms
