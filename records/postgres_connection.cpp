#include "records/postgres_connection.h"

#include <libpq-fe.h>

#include <cstdlib>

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

// The server's notices (an IF NOT EXISTS that found the table, say) are
// not the course's output.
void ignore_notice(void*, const char*) {}

}  // namespace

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

std::string Result::bytes(int row, int column) const {
  std::size_t length = 0;
  unsigned char* decoded =
      PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result_.get(), row, column)), &length);
  if (decoded == nullptr) throw DatabaseError("out of memory decoding a bytea value", "");
  std::string value(reinterpret_cast<const char*>(decoded), length);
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

Result Connection::exec(std::string_view sql, const std::vector<Parameter>& parameters) {
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const Parameter& parameter : parameters) {
    values.push_back(parameter.is_null() ? nullptr : parameter.value().c_str());
    lengths.push_back(static_cast<int>(parameter.value().size()));
    formats.push_back(parameter.binary() ? 1 : 0);
  }
  const std::string statement(sql);
  PGresult* raw = PQexecParams(connection_.get(), statement.c_str(), static_cast<int>(parameters.size()), nullptr,
                               values.data(), lengths.data(), formats.data(), 0);
  Result result(raw);  // owns raw from here on, whatever happens below
  check_result(raw);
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
