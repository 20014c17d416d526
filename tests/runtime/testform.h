#ifndef TESTFORM_H
#define TESTFORM_H

#include "forms/form.h"

#include <functional>

class QWidget;
#include <vector>

namespace forms {
class ComboBox;
class Image;
class TextBox;
}

// A window with one control of each class, whose handlers run what a test gives them.
class TestForm : public forms::Form
{
public:
    TestForm();

    forms::Control &Button1;
    forms::ComboBox &Combo1;
    forms::TextBox &Text1;
    forms::Image &Image1;
    forms::Image &Image2;
    forms::Control &Timer1;

    std::function<void()> onButtonClick;
    std::function<void()> onComboClick;
    int timerTicks = 0;
    int formClicks = 0;
    int imageClicks = 0;

    QWidget *window() const;
    QWidget *widget(const char *name) const;

private:
    void buttonClicked();
    void comboClicked();
    void ticked();
    void formClicked();
    void imageClicked();
};

#endif
