#pragma once

#include <streambuf>
#include <string>

// A stream buffer whose every line goes to the browser's console as one message behind a
// prefix, so a reader of the console can tell the lines from everything else there.
class ConsoleLines : public std::streambuf {
public:
    explicit ConsoleLines(std::string prefix) : prefix_(std::move(prefix)) {}
    ConsoleLines(const ConsoleLines&) = delete;
    ConsoleLines& operator=(const ConsoleLines&) = delete;
    // A last line without its newline goes out too.
    ~ConsoleLines() override;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    void Put(char c);
    void Emit();

    std::string prefix_;
    std::string line_;
};
