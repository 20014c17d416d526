#include "form1.h"
#include "busywait.h"
#include "form1layout.h"

#include "forms/image.h"
#include "forms/widefloat.h"

namespace quorrel {

using forms::checkFloat;
using forms::Event;
using forms::Int16;
using forms::Int32;
using forms::toInt16;
using forms::wide;

namespace {

// The floor lies this far above the window's outer bottom edge.
constexpr double FloorClearance = 1500.0;
// Each rebound peaks this much lower than the one before.
constexpr int ReboundStep = 400;

} // namespace

Form1::Form1()
    : Form1(FallDelay, RiseDelay)
{
}

Form1::Form1(std::int32_t fallDelay, std::int32_t riseDelay)
    : Form(form1Layout),
      Image1(image("Image1")),
      m_fallDelay(fallDelay),
      m_riseDelay(riseDelay)
{
    on(*this, Event::Load, &Form1::Form_Load);
    on(*this, Event::Click, &Form1::Form_Click);
}

// Fixes the floor once, from the outer height the window has before it is shown.
void Form1::Form_Load()
{
    FloorTop = toInt16(checkFloat(wide(Height) - FloorClearance));
}

// One whole bounce: a fall to the floor and a rise to ReboundTop, each cycle's
// peak 400 twips lower, until a peak reaches the floor.
void Form1::Form_Click()
{
    Int32 ReboundTop = 0;
    do {
        fall(toInt16(ReboundTop));
        ReboundTop += ReboundStep;
        rise(toInt16(ReboundTop));
    } while (ReboundTop < FloorTop);
}

void Form1::fall(Int16 from)
{
    const Int16 end = FloorTop;
    for (GlobeTop = from; GlobeTop <= end; ++GlobeTop)
        showGlobe(m_fallDelay);
}

void Form1::rise(Int16 to)
{
    for (GlobeTop = FloorTop; GlobeTop >= to; --GlobeTop)
        showGlobe(m_riseDelay);
}

// One step: the globe moves to GlobeTop, then stays there for a counted wait,
// the only pacing a bounce has.
void Form1::showGlobe(Int32 delay)
{
    Image1.Top = float(GlobeTop.value());
    busyWait(DelayCount, delay);
}

} // namespace quorrel
