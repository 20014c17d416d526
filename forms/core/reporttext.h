/*
 * Keeps the wording of run-time errors as compile-time constants, with nothing to construct or
 * call. A numbered place is filled by position through fillIn, so %1 takes the first argument
 * wherever it stands in the sentence.
 */
#ifndef FORMS_REPORTTEXT_H
#define FORMS_REPORTTEXT_H

namespace forms {

// The fixed English texts of the run-time error messages, %1, %2... standing
// for what the error is about. Each has its translation in report.cpp.
struct ReportText
{
    // Texts without numbered places need no arguments; fillIn returns them unchanged.
    static constexpr const char *InvalidFloatOperation = "Invalid floating-point operation";
    static constexpr const char *Overflow = "Overflow";
    static constexpr const char *OutOfMemory = "Out of memory";
    static constexpr const char *DivisionByZero = "Division by zero";
    static constexpr const char *FileNotFound = "File not found: %1";
    static constexpr const char *FileAccess = "File access error (%1): %2";
    static constexpr const char *Directory = "File access error (a directory): %1";
    static constexpr const char *NotRegularFile = "File access error (not a regular file): %1";
    static constexpr const char *CannotOpen = "File access error (cannot open): %1";
    static constexpr const char *CannotRead = "File access error (cannot read): %1";
    // Given Box, Width and -1, this becomes "Invalid property value: Box.Width = -1"; the dot and
    // equals sign belong to the template.
    static constexpr const char *InvalidPropertyValue = "Invalid property value: %1.%2 = %3";
    static constexpr const char *EmptyFile = "Invalid picture (empty file): %1";
    static constexpr const char *FileTooLarge = "Invalid picture (file too large): %1";
    static constexpr const char *NotAPicture = "Invalid picture (not a picture): %1";
    // The format fills %1 here and the text after the colon %2, so swapping the arguments would
    // still compile but misreport.
    static constexpr const char *UnsupportedFormat = "Invalid picture (unsupported picture format: %1): %2";
    static constexpr const char *Damaged = "Invalid picture (damaged data): %1";
    static constexpr const char *CutShort = "Invalid picture (file cut short): %1";
    static constexpr const char *DimensionsTooLarge =
        "Invalid picture (dimensions too large, %1 x %2): %3";
};

} // namespace forms

#endif
