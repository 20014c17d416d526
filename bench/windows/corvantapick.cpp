// A choice in Corvanta's jacket list through the Win32 runtime, from the
// choice until the window has painted the style's picture in its box, with a
// large photograph as the style's file; beside it, the imaging component
// alone reading the same file and decoding it scaled to the box, which no
// picture path of this platform can beat. The two run in turn.
//
// Usage: corvantapick FOLDER [ROUNDS]   (FOLDER holds the style file jacket_1.jpg)
// Prints one line: choice_ms=<median> decoder_ms=<median>
#include "corvanta/form1.h"
#include "forms/combobox.h"
#include "forms/core/formaccess.h"
#include "formwindow.h"
#include "systemsetup.h"
#include "timing.h"

#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The box of Image1, 2055 twips a side, at 96 dots per inch.
constexpr UINT BoxPixels = 137;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "corvantapick: %s\n", what);
    std::exit(1);
}

// The file decoded by the imaging component to the box's size, as premultiplied
// 32-bit pixels, as a program written for this platform alone would show it.
void decodeToBox(IWICImagingFactory *factory, const wchar_t *file, std::vector<BYTE> &pixels)
{
    IWICBitmapDecoder *decoder = nullptr;
    IWICBitmapFrameDecode *frame = nullptr;
    IWICBitmapScaler *scaler = nullptr;
    IWICFormatConverter *converter = nullptr;
    const bool decoded = SUCCEEDED(factory->CreateDecoderFromFilename(file, nullptr, GENERIC_READ,
                                                                       WICDecodeMetadataCacheOnDemand, &decoder))
        && SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateBitmapScaler(&scaler))
        && SUCCEEDED(scaler->Initialize(frame, BoxPixels, BoxPixels, WICBitmapInterpolationModeFant))
        && SUCCEEDED(factory->CreateFormatConverter(&converter))
        && SUCCEEDED(converter->Initialize(scaler, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
                                           0, WICBitmapPaletteTypeCustom))
        && SUCCEEDED(converter->CopyPixels(nullptr, BoxPixels * 4, UINT(pixels.size()), pixels.data()));
    for (IUnknown *object : std::initializer_list<IUnknown *>{converter, scaler, frame, decoder}) {
        if (object)
            object->Release();
    }
    if (!decoded)
        fail("the imaging component could not decode the style file");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        fail("usage: corvantapick FOLDER [ROUNDS]");
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    if (!SetCurrentDirectoryA(argv[1]))
        fail("cannot enter the folder of the style file");
    forms::win32::setUpSystem();
    IWICImagingFactory *factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))))
        fail("no imaging component");

    corvanta::Form1 form;
    if (!form.start())
        return 1;
    const HWND window = static_cast<forms::win32::FormWindow *>(forms::FormAccess::peer(form))->handle();
    UpdateWindow(window);

    std::vector<BYTE> pixels(std::size_t(BoxPixels) * BoxPixels * 4);
    std::vector<double> choices;
    std::vector<double> decodes;
    for (int round = 0; round < rounds; ++round) {
        choices.push_back(bench::milliseconds([&] {
            // What the list does when the user chooses its first item.
            form.Combo1.choose(0);
            UpdateWindow(window);
        }));
        if (form.hasEnded())
            fail("Corvanta reported an error for the style file");
        decodes.push_back(bench::milliseconds([&] { decodeToBox(factory, L"jacket_1.jpg", pixels); }));
    }
    factory->Release();
    std::printf("choice_ms=%.2f decoder_ms=%.2f\n", bench::median(choices), bench::median(decodes));
    return 0;
}
