/*
 * Declares the calls the C++ side makes into the page: building the window and its elements,
 * painting, decoding pictures, reading files and logging. Elements are named by the control's
 * index in its form, the same number that the page's events hand back to find the control.
 * Pictures go by handles of their own.
 */
#ifndef FORMS_WEB_PAGEFUNCTIONS_H
#define FORMS_WEB_PAGEFUNCTIONS_H

// The page's side of the web backend (js/*.js). Texts go both ways as
// null-terminated UTF-8; a text the page returns is the caller's to free.
extern "C" {

void forms_web_createWindow(const char *caption, int width, int height, int clickableFromKeyboard,
                           const char *language);
void forms_web_showWindow();
double forms_web_outerHeight();
// At startup run() calls this once the form is open; if no form could be opened it calls
// forms_web_end with a notice instead.
void forms_web_started();
void forms_web_end(const char *notice);

// A picture handle of 0 means that the button has none.
void forms_web_addButton(int index, int x, int y, int width, int height, int depth, const char *caption,
                         const char *name, const char *toolTip, const char *description, const char *font,
                         int picture, int downPicture);
// The items come as one string in which a line feed ends each item.
void forms_web_addList(int index, int x, int y, int width, int height, int depth, const char *text,
                       const char *name, const char *items, const char *font);
void forms_web_addTextBox(int index, int x, int y, int width, int height, int depth, const char *text,
                          const char *name, const char *font);
void forms_web_setFocusOrder(const int *indices, int count);
// The result is released with free(), so the page has to allocate it with the program's malloc.
char *forms_web_text(int index);
void forms_web_setText(int index, const char *text);
void forms_web_announce(const char *text);
// Each tick comes back as forms_web_timer with this index.
void forms_web_addTimer(int index, int interval);
void forms_web_describe(int index, int role, const char *name);
void forms_web_setInSight(int index, int inSight);

void forms_web_beginPaint(int x, int y, int width, int height);
void forms_web_endPaint();
void forms_web_fill(int x, int y, int width, int height, int color);
void forms_web_drawPicture(int picture, double sourceX, double sourceY, double sourceWidth, double sourceHeight,
                           int x, int y, int width, int height);
void forms_web_drawText(int x, int y, int width, int height, const char *text, const char *font);
void forms_web_drawFrame(int x, int y, int width, int height);
int forms_web_textWidth(const char *text, const char *font);
int forms_web_textHeight(const char *font);

int forms_web_startDecode(const char *bytes, int size, const char *type, int width, int height, int decodeWidth,
                          int decodeHeight);

// These give way to the browser until what they wait for is done.
int forms_web_finishDecode(int picture);
// A double holds whole numbers exactly up to 2^53, so the limit may exceed the range of an int.
int forms_web_readFile(const char *path, double maxSize, char **data, int *size);
void forms_web_yieldFrame();
void forms_web_showReport(const char *title, const char *text, const char *button);

void forms_web_releasePicture(int picture);
// Set by run() before the form is opened.
void forms_web_setFolderTexts(const char *button, const char *beforeName, const char *afterName);
void forms_web_log(const char *line);
// Read before the form opens, so that the trace rules are in force while it is created.
char *forms_web_traceQuery();
char *forms_web_language();
}

#endif
