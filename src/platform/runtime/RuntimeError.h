#pragma once

#include <exception>
#include <string>

#include <QString>

namespace vesk {

// A trappable error with the number and description the user sees ("An '<text>' error occurred ...").
// The database layer's errors derive from it, so one catch serves both.
class RuntimeError : public std::exception {
public:
    RuntimeError(int number, QString description);

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    std::string m_what;
};

// The error numbers the program's own code raises and traps.
namespace errors {
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int InvalidUseOfNull = 94;

[[noreturn]] void raise(int number);
QString description(int number);
} // namespace errors

} // namespace vesk
