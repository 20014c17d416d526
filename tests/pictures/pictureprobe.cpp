/*
 * Reads one request per line, has the backend's draw function render the picture, writes the raw
 * pixels to the named file and answers with one line, "loaded" with the natural size or "refused"
 * with the message. A refused picture does not end the loop; the end of the input does.
 */
#include "pictureprobe.h"

#include "forms/picture.h"
#include "forms/runtimeerror.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int runPictureProbe(const DrawPicture &draw)
{
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream fields(line);
        std::string file;
        std::string output;
        int width = 0;
        int height = 0;
        std::uint32_t background = 0;
        // The file name runs to the first tab and may contain spaces; the output name, read with
        // >>, ends at white space. A background of ff8000 is read as 0xFF8000.
        std::getline(fields, file, '\t');
        fields >> width >> height >> std::hex >> background >> output;
        try {
            const forms::Picture picture = forms::LoadPicture(file);
            // A size that is not positive asks for the picture's natural size.
            if (width <= 0 || height <= 0) {
                width = picture.width();
                height = picture.height();
            }
            const std::vector<std::uint8_t> pixels = draw(picture, width, height, background);
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the answer is flushed.
            std::ofstream(output, std::ios::binary)
                .write(reinterpret_cast<const char *>(pixels.data()), std::streamsize(pixels.size()));
            std::cout << "loaded " << picture.width() << ' ' << picture.height() << std::endl;
        } catch (const forms::RuntimeError &error) {
            std::cout << "refused " << error.message() << std::endl;
        }
    }
    return 0;
}
