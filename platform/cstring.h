// CString: a small owned byte string used for file names and paths.
//
// The text is never null (empty after construction). A wide copy, converted from the bytes on
// each request, exists for calls that take wide characters.
#pragma once

#include <string>

class CString {
  public:
    CString() = default;
    explicit CString(const char* text) { Assign(text); }
    virtual ~CString() = default;

    CString(const CString&) = default;
    CString& operator=(const CString&) = default;

    // Replaces the text; a null pointer gives the empty string.
    void Assign(const char* text) { text_ = text ? text : ""; }
    // Replaces the text with a wide string converted to bytes (characters above 255 become '?').
    void AssignWide(const wchar_t* text);
    // printf-style formatting through a temporary buffer of 8257 bytes; longer results are cut.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The wide copy, converted again at each request and replacing the previous copy.
    const wchar_t* Wide();

    const char* c_str() const { return text_.c_str(); }
    size_t Length() const { return text_.size(); }
    bool Empty() const { return text_.empty(); }

  private:
    std::string text_;
    std::wstring wide_;
};
