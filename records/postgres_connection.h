// A small layer over libpq for the records on a PostgreSQL server: one
// connection, statements with parameters only (never a value spliced into
// SQL text), transactions that roll back unless committed, and failures as
// DatabaseError carrying the server's own message. Nothing here ever puts a
// password into a message: locations are checked (records_location.h) before
// they reach open_connection.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace course::postgres {

// A failed connection or statement: what was being done, and the server's
// (or libpq's) message. sqlstate is the server's five-character error code
// ("" when the failure is not the server's answer to a statement).
class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(const std::string& message, std::string sqlstate)
      : std::runtime_error(message), sqlstate_(std::move(sqlstate)) {}
  const std::string& sqlstate() const { return sqlstate_; }

 private:
  std::string sqlstate_;
};

// One statement parameter: text, raw bytes, an array of texts (sent in binary form, so any
// byte travels unchanged into a bytea column), or SQL NULL.
class Parameter {
 public:
  static Parameter text(std::string_view value) { return Parameter(std::string(value), false, false); }
  static Parameter bytes(std::string_view value) { return Parameter(std::string(value), true, false); }
  static Parameter integer(long long value) { return Parameter(std::to_string(value), false, false); }
  static Parameter null() { return Parameter({}, false, true); }
  // A one-dimensional array of texts (UTF-8), in the server's binary form,
  // for a `$n::text[]` (each value travels as it is, never quoted).
  static Parameter text_array(const std::vector<std::string>& values);

  const std::string& value() const { return value_; }
  bool binary() const { return binary_; }
  bool is_null() const { return null_; }

 private:
  Parameter(std::string value, bool binary, bool null) : value_(std::move(value)), binary_(binary), null_(null) {}
  std::string value_;
  bool binary_;
  bool null_;
};

// The rows a statement returned, in text form; owns libpq's result.
class Result {
 public:
  explicit Result(pg_result* result);
  int rows() const;
  bool is_null(int row, int column) const;
  // The value's text ("" for NULL).
  std::string text(int row, int column) const;
  long long integer(int row, int column) const;
  // A bytea column's bytes, decoded from the server's hex form.
  std::string bytes(int row, int column) const;
  // How many rows an INSERT, UPDATE or DELETE touched.
  long long affected_rows() const;

 private:
  struct Free {
    void operator()(pg_result* result) const;
  };
  friend class Connection;
  std::unique_ptr<pg_result, Free> result_;
};

class Connection {
 public:
  // Connects with a libpq connection string (a postgresql:// or postgres://
  // URL or key=value words such as "service=name"); credentials come the
  // ways libpq finds them (password file, service file, environment, peer
  // authentication). Throws DatabaseError with libpq's reason.
  explicit Connection(const std::string& conninfo);

  // Runs one statement with its parameters ($1, $2, ...) and returns its
  // rows. Throws DatabaseError (with the server's message and SQLSTATE)
  // when the server refuses it or the connection is lost. The connection
  // keeps each statement's text prepared on the server from its first run
  // on (up to a fixed number of them), so the server parses and plans it
  // once rather than at every save.
  Result exec(std::string_view sql, std::initializer_list<Parameter> parameters = {});
  Result exec(std::string_view sql, const std::vector<Parameter>& parameters);

  // Sends one statement to run while the caller goes on; its rows come
  // from receive(). One statement is out at a time: exec() before
  // receive() first takes the sent one's answer in and keeps it for
  // receive(), so statements never overlap on the connection. Throws
  // DatabaseError when the statement cannot be sent.
  void send(std::string_view sql, const std::vector<Parameter>& parameters);
  // Reads what of the sent statement's answer has come, without waiting,
  // so that the server is never held up by a full socket while the caller
  // works. Nothing once the answer is in.
  void take_in();
  // The rows of the statement sent, waited for; throws as exec does.
  Result receive();

  // Runs several statements of fixed SQL (the schema's steps): no values
  // of any kind go into `sql`. Throws DatabaseError as exec does.
  void run_script(std::string_view sql);

  // True once the connection to the server is lost (a new Connection is
  // needed).
  bool broken() const;

  // The server's major version times 10000 plus its minor (150018).
  int server_version() const;

 private:
  friend class CopyIn;
  void check_result(const pg_result* result) const;
  // The sent statement's answer as it ends (its last result).
  Result answer_of_sent();
  // The name `statement` is prepared under, prepared now on its first run;
  // nothing past most_prepared_statements (it then runs unprepared).
  // Throws DatabaseError when the server refuses it.
  const std::string* prepared_name(const std::string& statement, int parameter_count);
  struct Close {
    void operator()(pg_conn* connection) const;
  };
  std::unique_ptr<pg_conn, Close> connection_;
  // Statement text -> the name it is prepared under on the server.
  std::unordered_map<std::string, std::string> prepared_;
  bool sent_ = false;                  // a statement's answer is still to be read
  std::unique_ptr<Result> answer_;     // the sent statement's, read in by an exec() before receive()
};

// Many rows streamed into one table by one COPY ... FROM STDIN in binary
// form: one statement and a few round trips for any number of rows, the
// values travelling as bytes (never as SQL text). While it is open the
// connection runs nothing else. Each row gives its fields in the column
// order of the statement, each of the column's type (integer32 for an
// integer column, integer16 for smallint, integer64 for bigint, bytes for
// bytea and for text in UTF-8). An abandoned copy (no finish()) is
// cancelled and its rows are not stored; the connection stays usable for
// the ROLLBACK that follows.
class CopyIn {
 public:
  // `copy_statement` is fixed SQL: "COPY table (columns) FROM STDIN (FORMAT binary)".
  // Throws DatabaseError when the server refuses it.
  CopyIn(Connection& connection, std::string_view copy_statement);
  CopyIn(const CopyIn&) = delete;
  CopyIn& operator=(const CopyIn&) = delete;
  ~CopyIn();

  void begin_row(int fields);
  // A value out of the column's range is refused (DatabaseError), as the
  // server refuses it in a statement.
  void integer16(long long value);
  void integer32(long long value);
  void integer64(long long value);
  void bytes(std::string_view value);

  // Ends the copy; throws DatabaseError when the server refuses a row
  // (a check, a duplicate key), and then no row of it is stored.
  void finish();

 private:
  void big_endian(std::uint64_t value, int size);
  void integer(long long value, int size);
  void send_buffer();
  Connection& connection_;
  std::string buffer_;
  bool open_ = true;
};

// One transaction: BEGIN when made, ROLLBACK when left without commit()
// (an exception on the way out undoes everything the transaction did).
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  void commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

// SQLSTATEs the records code reacts to.
inline constexpr std::string_view serialization_failure = "40001";
inline constexpr std::string_view deadlock_detected = "40P01";
inline constexpr std::string_view unique_violation = "23505";
inline constexpr std::string_view undefined_table = "42P01";
// A prepared statement whose tables changed under it ("cached plan must not
// change result type"): the schema was upgraded while the connection lived.
inline constexpr std::string_view feature_not_supported = "0A000";

}  // namespace course::postgres
