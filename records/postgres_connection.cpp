#include "records/postgres_connection.h"

#include <libpq-fe.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace course::postgres {

namespace {

std::string trimmed(std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

std::string field(const PGresult* result, int code) {
  const char* value = PQresultErrorField(result, code);
  return value == nullptr ? std::string() : std::string(value);
}

// The server's message for a failed statement: its primary text, then its
// detail and hint when it gave them.
std::string server_message(const PGresult* result, const PGconn* connection) {
  std::string message = field(result, PG_DIAG_MESSAGE_PRIMARY);
  if (message.empty()) return trimmed(PQerrorMessage(connection));
  if (const std::string detail = field(result, PG_DIAG_MESSAGE_DETAIL); !detail.empty()) message += " (" + detail + ")";
  if (const std::string hint = field(result, PG_DIAG_MESSAGE_HINT); !hint.empty()) message += "; " + hint;
  return message;
}

// The course runs a few dozen different statements; anything past this
// many (none today) runs unprepared rather than growing without end.
constexpr std::size_t most_prepared_statements = 200;

// The server's notices (an IF NOT EXISTS that found the table, say) are
// not the course's output.
void ignore_notice(void*, const char*) {}

}  // namespace

Parameter Parameter::text_array(const std::vector<std::string>& values) {
  constexpr std::uint32_t text_type = 25;  // the server's oid of text
  std::string form;
  const auto put = [&](std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) form.push_back(static_cast<char>((value >> shift) & 0xff));
  };
  put(values.empty() ? 0 : 1);  // dimensions
  put(0);                       // no NULLs
  put(text_type);
  if (!values.empty()) {
    put(static_cast<std::uint32_t>(values.size()));
    put(1);  // the lower bound
  }
  for (const std::string& value : values) {
    put(static_cast<std::uint32_t>(value.size()));
    form += value;
  }
  return Parameter(std::move(form), true, false);
}

Result::Result(pg_result* result) : result_(result) {}

void Result::Free::operator()(pg_result* result) const { PQclear(result); }

int Result::rows() const { return PQntuples(result_.get()); }

bool Result::is_null(int row, int column) const { return PQgetisnull(result_.get(), row, column) == 1; }

std::string Result::text(int row, int column) const {
  return std::string(PQgetvalue(result_.get(), row, column),
                     static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

long long Result::integer(int row, int column) const {
  return std::strtoll(PQgetvalue(result_.get(), row, column), nullptr, 10);
}

namespace {

int hex_digit_value(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

// The bytes of a value in the server's hex form (\x and two digits a
// byte) into `bytes`; false for any other form.
bool decode_hex_bytea(std::string_view text, std::string& bytes) {
  if (text.size() % 2 != 0 || !text.starts_with("\\x")) return false;
  bytes.resize((text.size() - 2) / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = hex_digit_value(text[2 + 2 * i]);
    const int low = hex_digit_value(text[3 + 2 * i]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<char>(high * 16 + low);
  }
  return true;
}

}  // namespace

std::string Result::bytes(int row, int column) const {
  // A class's records come by the thousand: the usual form decoded here,
  // any other by libpq.
  std::string value;
  if (decode_hex_bytea({PQgetvalue(result_.get(), row, column),
                        static_cast<std::size_t>(PQgetlength(result_.get(), row, column))},
                       value))
    return value;
  std::size_t length = 0;
  unsigned char* decoded =
      PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result_.get(), row, column)), &length);
  if (decoded == nullptr) throw DatabaseError("out of memory decoding a bytea value", "");
  value.assign(reinterpret_cast<const char*>(decoded), length);
  PQfreemem(decoded);
  return value;
}

long long Result::affected_rows() const { return std::strtoll(PQcmdTuples(result_.get()), nullptr, 10); }

void Connection::Close::operator()(pg_conn* connection) const { PQfinish(connection); }

Connection::Connection(const std::string& conninfo) : connection_(PQconnectdb(conninfo.c_str())) {
  if (!connection_) throw DatabaseError("cannot connect to the records database: out of memory", "");
  if (PQstatus(connection_.get()) != CONNECTION_OK) {
    throw DatabaseError("cannot connect to the records database: " + trimmed(PQerrorMessage(connection_.get())), "");
  }
  PQsetNoticeProcessor(connection_.get(), ignore_notice, nullptr);
  if (PQsetClientEncoding(connection_.get(), "UTF8") != 0) {
    throw DatabaseError("the records database refuses UTF-8: " + trimmed(PQerrorMessage(connection_.get())), "");
  }
}

Result Connection::exec(std::string_view sql, std::initializer_list<Parameter> parameters) {
  return exec(sql, std::vector<Parameter>(parameters));
}

namespace {

// A statement's parameters in the form libpq takes them.
struct ParameterArrays {
  explicit ParameterArrays(const std::vector<Parameter>& parameters) {
    for (const Parameter& parameter : parameters) {
      values.push_back(parameter.is_null() ? nullptr : parameter.value().c_str());
      lengths.push_back(static_cast<int>(parameter.value().size()));
      formats.push_back(parameter.binary() ? 1 : 0);
    }
  }
  int count() const { return static_cast<int>(values.size()); }
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
};

}  // namespace

const std::string* Connection::prepared_name(const std::string& statement, int parameter_count) {
  auto prepared = prepared_.find(statement);
  if (prepared != prepared_.end()) return &prepared->second;
  if (prepared_.size() >= most_prepared_statements) return nullptr;
  std::string name = "course_" + std::to_string(prepared_.size() + 1);
  PGresult* made = PQprepare(connection_.get(), name.c_str(), statement.c_str(), parameter_count, nullptr);
  const Result made_result(made);
  check_result(made);
  return &prepared_.emplace(statement, std::move(name)).first->second;
}

Result Connection::exec(std::string_view sql, const std::vector<Parameter>& parameters) {
  if (sent_) answer_ = std::make_unique<Result>(answer_of_sent());
  const ParameterArrays arrays(parameters);
  const std::string statement(sql);
  const std::string* name = prepared_name(statement, arrays.count());
  PGresult* raw = name != nullptr
                      ? PQexecPrepared(connection_.get(), name->c_str(), arrays.count(), arrays.values.data(),
                                       arrays.lengths.data(), arrays.formats.data(), 0)
                      : PQexecParams(connection_.get(), statement.c_str(), arrays.count(), nullptr,
                                     arrays.values.data(), arrays.lengths.data(), arrays.formats.data(), 0);
  Result result(raw);  // owns raw from here on, whatever happens below
  check_result(raw);
  return result;
}

void Connection::send(std::string_view sql, const std::vector<Parameter>& parameters) {
  if (sent_) answer_of_sent();  // an answer never asked for
  answer_.reset();
  const ParameterArrays arrays(parameters);
  const std::string statement(sql);
  // Prepared only when exec() has prepared it: a statement the server
  // refuses is to fail at receive(), not here. (A sent statement runs once
  // a block of a report; its planning is not worth a round trip.)
  const auto prepared = prepared_.find(statement);
  const std::string* name = prepared != prepared_.end() ? &prepared->second : nullptr;
  const int sent = name != nullptr
                       ? PQsendQueryPrepared(connection_.get(), name->c_str(), arrays.count(), arrays.values.data(),
                                             arrays.lengths.data(), arrays.formats.data(), 0)
                       : PQsendQueryParams(connection_.get(), statement.c_str(), arrays.count(), nullptr,
                                           arrays.values.data(), arrays.lengths.data(), arrays.formats.data(), 0);
  if (sent == 0)
    throw DatabaseError("the records database did not answer: " + trimmed(PQerrorMessage(connection_.get())), "");
  sent_ = true;
}

void Connection::take_in() {
  if (!sent_) return;
  // Parsed as it comes (PQisBusy), so that libpq's buffer holds no more than
  // one reading; a lost connection is found by receive().
  if (PQconsumeInput(connection_.get()) == 1) PQisBusy(connection_.get());
}

Result Connection::answer_of_sent() {
  sent_ = false;
  PGresult* last = nullptr;
  while (PGresult* raw = PQgetResult(connection_.get())) {
    PQclear(last);
    last = raw;
  }
  return Result(last);
}

Result Connection::receive() {
  Result result = answer_ ? std::move(*answer_) : answer_of_sent();
  answer_.reset();
  check_result(result.result_.get());
  return result;
}

void Connection::run_script(std::string_view sql) {
  const std::string script(sql);
  PGresult* raw = PQexec(connection_.get(), script.c_str());
  const Result result(raw);
  check_result(raw);
}

void Connection::check_result(const pg_result* result) const {
  if (result == nullptr) {
    throw DatabaseError("the records database did not answer: " + trimmed(PQerrorMessage(connection_.get())), "");
  }
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw DatabaseError("the records database refused a statement: " + server_message(result, connection_.get()),
                        field(result, PG_DIAG_SQLSTATE));
  }
}

bool Connection::broken() const { return PQstatus(connection_.get()) != CONNECTION_OK; }

int Connection::server_version() const { return PQserverVersion(connection_.get()); }

namespace {

// The binary COPY stream's header: signature, flags, no extension.
constexpr std::string_view copy_header("PGCOPY\n\377\r\n\0\0\0\0\0\0\0\0\0", 19);
// Rows are sent in pieces of about this many bytes.
constexpr std::size_t copy_piece_bytes = 256 * 1024;

}  // namespace

CopyIn::CopyIn(Connection& connection, std::string_view copy_statement) : connection_(connection) {
  const std::string statement(copy_statement);
  PGresult* raw = PQexec(connection_.connection_.get(), statement.c_str());
  const Result result(raw);
  if (raw == nullptr || PQresultStatus(raw) != PGRES_COPY_IN) {
    open_ = false;
    connection_.check_result(raw);
    throw DatabaseError("the records database did not start the copy", "");
  }
  buffer_.reserve(copy_piece_bytes + 4096);
  buffer_.append(copy_header);
}

CopyIn::~CopyIn() {
  if (!open_) return;
  // Cancelled: the server refuses the copy, and the transaction rolls back.
  PGconn* const pg = connection_.connection_.get();
  PQputCopyEnd(pg, "the copy was abandoned");
  while (PGresult* raw = PQgetResult(pg)) PQclear(raw);
}

void CopyIn::big_endian(std::uint64_t value, int size) {
  for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) buffer_.push_back(static_cast<char>((value >> shift) & 0xff));
}

void CopyIn::begin_row(int fields) {
  if (buffer_.size() >= copy_piece_bytes) send_buffer();
  big_endian(static_cast<std::uint16_t>(fields), 2);
}

void CopyIn::integer(long long value, int size) {
  const long long limit = size == 8 ? 0 : 1LL << (8 * size - 1);
  if (limit != 0 && (value < -limit || value >= limit))
    throw DatabaseError("the records database refused a row: " + std::to_string(value) + " is out of range for " +
                            (size == 2 ? "smallint" : "integer"),
                        "22003");
  big_endian(static_cast<std::uint32_t>(size), 4);
  big_endian(static_cast<std::uint64_t>(value), size);
}

void CopyIn::integer16(long long value) { integer(value, 2); }
void CopyIn::integer32(long long value) { integer(value, 4); }
void CopyIn::integer64(long long value) { integer(value, 8); }

void CopyIn::bytes(std::string_view value) {
  big_endian(static_cast<std::uint32_t>(value.size()), 4);
  buffer_.append(value);
}

void CopyIn::send_buffer() {
  PGconn* const pg = connection_.connection_.get();
  if (PQputCopyData(pg, buffer_.data(), static_cast<int>(buffer_.size())) != 1)
    throw DatabaseError("the records database did not take the copy: " + trimmed(PQerrorMessage(pg)), "");
  buffer_.clear();
}

void CopyIn::finish() {
  big_endian(0xffff, 2);  // the trailer: a row count of -1
  send_buffer();
  open_ = false;
  PGconn* const pg = connection_.connection_.get();
  if (PQputCopyEnd(pg, nullptr) != 1)
    throw DatabaseError("the records database did not take the copy: " + trimmed(PQerrorMessage(pg)), "");
  // The copy's own result, then none: a refused row fails here.
  PGresult* const raw = PQgetResult(pg);
  const Result result(raw);
  while (PGresult* after = PQgetResult(pg)) PQclear(after);
  connection_.check_result(raw);
}

Transaction::Transaction(Connection& connection) : connection_(connection) { connection_.exec("BEGIN"); }

Transaction::~Transaction() {
  if (!open_) return;
  try {
    connection_.exec("ROLLBACK");
  } catch (const DatabaseError&) {
    // A lost connection has rolled the transaction back by itself.
  }
}

void Transaction::commit() {
  connection_.exec("COMMIT");
  open_ = false;
}

}  // namespace course::postgres
