#ifndef FORMS_REPORTTEXT_H
#define FORMS_REPORTTEXT_H

namespace forms {

// Marks a fixed text of a report for the translation tools, which take it for
// their no-op translation mark.
constexpr const char *reportText(const char *text)
{
    return text;
}

// The fixed English texts of the run-time error messages, %1, %2... standing
// for what the error is about. Kept in one place so that the translation tools
// file them under one context, in which the backend looks up their
// translations when it shows a report.
struct ReportText
{
    static constexpr const char *InvalidFloatOperation = reportText("Invalid floating-point operation");
    static constexpr const char *Overflow = reportText("Overflow");
    static constexpr const char *OutOfMemory = reportText("Out of memory");
    static constexpr const char *DivisionByZero = reportText("Division by zero");
    static constexpr const char *FileNotFound = reportText("File not found: %1");
    static constexpr const char *FileAccess = reportText("File access error (%1): %2");
    static constexpr const char *Directory = reportText("File access error (a directory): %1");
    static constexpr const char *NotRegularFile = reportText("File access error (not a regular file): %1");
    static constexpr const char *CannotOpen = reportText("File access error (cannot open): %1");
    static constexpr const char *CannotRead = reportText("File access error (cannot read): %1");
    static constexpr const char *InvalidPropertyValue = reportText("Invalid property value: %1.%2 = %3");
    static constexpr const char *InvalidPicture = reportText("Invalid picture (%1): %2");
    static constexpr const char *EmptyFile = reportText("Invalid picture (empty file): %1");
    static constexpr const char *FileTooLarge = reportText("Invalid picture (file too large): %1");
    static constexpr const char *NotAPicture = reportText("Invalid picture (not a picture): %1");
    static constexpr const char *CutShort = reportText("Invalid picture (file cut short): %1");
    static constexpr const char *DimensionsTooLarge =
        reportText("Invalid picture (dimensions too large, %1 x %2): %3");
};

} // namespace forms

#endif
