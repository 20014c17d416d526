#ifndef QUORREL_FORM1_H
#define QUORREL_FORM1_H

#include "forms/checked.h"
#include "forms/form.h"

#include <cstdint>

namespace forms {
class Image;
}

namespace quorrel {

// A globe that a click drops onto a floor fixed at Load; it rebounds 400 twips
// lower each time until it rests. The whole bounce runs inside the click.
class Form1 : public forms::Form
{
public:
    Form1();

    // Counts of the busy-wait that paces each one-twip step.
    static constexpr std::int32_t FallDelay = 10000;
    static constexpr std::int32_t RiseDelay = 20000;

    forms::Image &Image1;

    // Window-level variables, 0 when the window is created.
    forms::Int16 FloorTop;
    forms::Int16 GlobeTop;
    forms::Int32 DelayCount;

protected:
    // The same window with shorter waits, so that tests can run bounces of
    // millions of steps; the program itself uses the counts above.
    Form1(std::int32_t fallDelay, std::int32_t riseDelay);

private:
    void Form_Load();
    void Form_Click();

    void fall(forms::Int16 from);
    void rise(forms::Int16 to);
    void showGlobe(forms::Int32 delay);

    const forms::Int32 m_fallDelay;
    const forms::Int32 m_riseDelay;
};

} // namespace quorrel

#endif
