#pragma once

// A fault of zlyhania.cpp, asked for while the object lives.

#include <cstdlib>
#include <string>

class Porucha {
public:
    Porucha(const char* premenna, const std::string& hodnota) : premenna_(premenna) {
        ::setenv(premenna, hodnota.c_str(), 1);
    }
    ~Porucha() { ::unsetenv(premenna_); }
    Porucha(const Porucha&) = delete;
    Porucha& operator=(const Porucha&) = delete;

private:
    const char* premenna_;
};
