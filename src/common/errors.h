// Failures carry the text the user will read; one type for all of them.
#pragma once

#include <QString>
#include <stdexcept>

namespace tc {

class Error : public std::runtime_error {
  public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

  private:
    QString m_message;
};

// The index check that lists and tables fail with ("List index out of bounds (%d)").
class RangeError : public Error {
  public:
    using Error::Error;
};

// "List index out of bounds (%d)": an index past either end of a list or table.
RangeError ListIndexError(qsizetype index);
// "Range check error": a value that does not fit where it is to be stored.
RangeError RangeCheckError();

// The text of any escaped exception, for the general handler.
QString ErrorText(const std::exception& e);

} // namespace tc
