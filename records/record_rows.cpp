/*
 * Turns fixed-width roster and progress records into rows of strings and back, and runs the SQL
 * that stores and reads those rows and the logs. Single rows go in by an INSERT with bound
 * parameters. Bulk rows go through a binary COPY: a copy_ function opens the stream, its add_
 * partner writes the fields in that statement's column order, and the caller finishes the stream.
 * Long reads come in batches, either by asking for the rows after the last number seen, or through
 * one named cursor that needs the caller's open transaction.
 */
#include "records/record_rows.h"

#include <algorithm>

namespace course {

namespace {

using postgres::Parameter;

// The names come first, then the progress file's name, then the two threshold bytes. Reader and
// writer share these offsets, so a changed width moves both alike.
constexpr std::size_t roster_file_at = last_name_width + first_name_width;
constexpr std::size_t roster_threshold_at = roster_file_at + file_name_width;

// No bounds are checked here: the record must reach at least offset + width bytes.
std::string field_at(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width) {
  return field_name({reinterpret_cast<const char*>(record.data()) + offset, width}, width);
}

// Fills exactly `width` bytes, so nothing of the neighbouring fields is touched. Shorter text is
// padded with blanks and longer text is cut: "Ann" in a field of five becomes "Ann" and two
// blanks.
void put_field(RosterRecord& record, std::size_t offset, std::size_t width, std::string_view text) {
  for (std::size_t i = 0; i < width; ++i)
    record[offset + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
}

}  // namespace

// The record must hold roster_record_size bytes, since the threshold and the last byte are indexed
// without a check.
RosterRow roster_row(std::span<const std::uint8_t> record) {
  RosterRow row;
  row.last_name = field_at(record, 0, last_name_width);
  row.first_name = field_at(record, last_name_width, first_name_width);
  row.progress_file = field_at(record, roster_file_at, file_name_width);
  // The low byte comes first: 0x2C 0x01 gives 0x012C, which is 300. The cast to 16 bits brings the
  // sign back, so 0xFF 0xFF reads as -1 and not as 65535.
  row.threshold_hundredths =
      static_cast<std::int16_t>(record[roster_threshold_at] | (record[roster_threshold_at + 1] << 8));
  // Carried along uninterpreted, so that roster_record can give back the same byte.
  row.unread_byte = record[roster_record_size - 1];
  return row;
}

RosterRecord roster_record(const RosterRow& row) {
  RosterRecord record{};
  put_field(record, 0, last_name_width, row.last_name);
  put_field(record, last_name_width, first_name_width, row.first_name);
  put_field(record, roster_file_at, file_name_width, row.progress_file);
  // Split as an unsigned value, so that the shift brings in zeros and not copies of the sign: -1
  // becomes 0xFFFF and is stored as two bytes of 0xFF, which roster_row reads as -1 again.
  const auto threshold = static_cast<std::uint16_t>(row.threshold_hundredths);
  record[roster_threshold_at] = static_cast<std::uint8_t>(threshold & 0xff);
  record[roster_threshold_at + 1] = static_cast<std::uint8_t>(threshold >> 8);
  record[roster_record_size - 1] = row.unread_byte;
  return record;
}

// The two names lie at the same offsets as in a roster record; the digits are taken as they are
// stored, without a check that they are digits.
ProgressRow progress_row(std::span<const std::uint8_t> record) {
  return {field_at(record, 0, last_name_width), field_at(record, last_name_width, first_name_width),
          progress_digits_of(record)};
}

// Works by trial: each possible split is built into a line again by user_file_line, and the first
// split that gives back the identical bytes wins. The layout of the line is thus known to
// user_file_line alone, and a line that differs by a single byte yields nothing.
std::optional<SignedInNames> names_of_user_file_line(std::string_view line) {
  // The first name starts after a blank; try each such start.
  for (std::size_t start = 1; start < line.size(); ++start) {
    // A name may hold blanks itself, so the first gap need not be the border. In "De Soto   Ann"
    // the candidates start at "Soto" and at "Ann", and the comparison below decides between them.
    if (line[start - 1] != ' ' || line[start] == ' ') continue;
    const std::string last = field_name(line.substr(0, start), start);
    // The line must end in CR LF, and the size test keeps the unsigned subtraction below from
    // wrapping round.
    if (!line.ends_with("\r\n") || line.size() < start + 2) continue;
    const std::string_view first = line.substr(start, line.size() - start - 2);
    if (user_file_line(last, first) == line) return SignedInNames{last, std::string(first)};
  }
  return std::nullopt;
}

// Entry numbers count from 1: the export puts entry n at byte (n - 1) * roster_record_size of the
// file.
void insert_roster_row(postgres::Connection& database, std::int32_t entry_number, const RosterRow& row) {
  database.exec(
      "INSERT INTO roster_entries (entry_number, last_name, first_name, progress_file, threshold_hundredths, "
      "unread_byte) VALUES ($1, $2, $3, $4, $5, $6)",
      {Parameter::integer(entry_number), Parameter::bytes(row.last_name), Parameter::bytes(row.first_name),
       Parameter::bytes(row.progress_file), Parameter::integer(row.threshold_hundredths),
       Parameter::integer(row.unread_byte)});
}

void insert_progress_row(postgres::Connection& database, std::string_view progress_file, std::int32_t record_number,
                         const ProgressRow& row) {
  database.exec(
      "INSERT INTO progress_records (progress_file, record_number, last_name, first_name, progress_digits) "
      "VALUES ($1, $2, $3, $4, $5)",
      {Parameter::text(progress_file), Parameter::integer(record_number), Parameter::bytes(row.last_name),
       Parameter::bytes(row.first_name), Parameter::bytes(row.digits)});
}

// The table holds one row. The statement leaves single_row to its default, so a second insert
// collides with the row already there and becomes an update of its names.
void set_signed_in_student(postgres::Connection& database, std::string_view last_name, std::string_view first_name) {
  database.exec(
      "INSERT INTO signed_in_student (last_name, first_name) VALUES ($1, $2) "
      "ON CONFLICT (single_row) DO UPDATE SET last_name = excluded.last_name, first_name = excluded.first_name",
      {Parameter::bytes(last_name), Parameter::bytes(first_name)});
}

// The visit_number is not given, so the table assigns it; the readers take their order from that
// number.
void insert_visit(postgres::Connection& database, const ActivityEntry& entry) {
  database.exec(
      "INSERT INTO activity_visits (visit_time, record_number, last_name, first_name, unit, lesson, mode, tried, "
      "right_answers, seconds) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
      {Parameter::text(entry.time), Parameter::integer(entry.record_number), Parameter::text(entry.last_name),
       Parameter::text(entry.first_name), Parameter::integer(entry.unit), Parameter::integer(entry.lesson),
       Parameter::integer(entry.mode), Parameter::integer(entry.tried), Parameter::integer(entry.right),
       Parameter::integer(entry.seconds)});
}

namespace {

// The visit of a row of these columns.
constexpr std::string_view visit_columns =
    "visit_number, visit_time, record_number, last_name, first_name, unit, lesson, mode, tried, right_answers, seconds";
// The indexes follow the order of visit_columns and must change together with it. Column 0, the
// visit's number, is left out of the entry because it serves just to find where the next batch
// starts.
ActivityEntry visit_at(const postgres::Result& visits, int row) {
  ActivityEntry entry;
  entry.time = visits.text(row, 1);
  entry.record_number = static_cast<std::int32_t>(visits.integer(row, 2));
  entry.last_name = visits.text(row, 3);
  entry.first_name = visits.text(row, 4);
  entry.unit = static_cast<int>(visits.integer(row, 5));
  entry.lesson = static_cast<int>(visits.integer(row, 6));
  entry.mode = static_cast<int>(visits.integer(row, 7));
  entry.tried = static_cast<int>(visits.integer(row, 8));
  entry.right = static_cast<int>(visits.integer(row, 9));
  entry.seconds = visits.integer(row, 10);
  return entry;
}

// Visits are read a batch at a time, so that a log of any length needs the same memory.
constexpr long long batch_visits = 10000;

}  // namespace

// Pages by number instead of by OFFSET: a query asks for the rows after the last visit_number
// seen, so gaps in the numbers do no harm and earlier rows are not walked again. It needs no
// cursor. With 25000 visits the queries return 10000, 10000 and 5000 rows. Numbers are expected to
// be above 0, where the search starts.
void for_each_visit(postgres::Connection& database, const std::function<void(const ActivityEntry&)>& found) {
  for (long long after = 0;;) {
    const postgres::Result visits = database.exec(
        std::string("SELECT ").append(visit_columns) +
            " FROM activity_visits WHERE visit_number > $1 ORDER BY visit_number LIMIT $2",
        {Parameter::integer(after), Parameter::integer(batch_visits)});
    for (int row = 0; row < visits.rows(); ++row) found(visit_at(visits, row));
    // A batch that is not full is the last one. Exactly 20000 visits take a third query, which
    // finds no rows and ends here, before the line below could ask for row -1.
    if (visits.rows() < batch_visits) return;
    after = visits.integer(visits.rows() - 1, 0);
  }
}

void for_each_visit_of(postgres::Connection& database, const std::vector<std::string>& last_names,
                       const std::vector<std::string>& first_names,
                       const std::function<void(const ActivityEntry&)>& found) {
  // A cursor of the caller's transaction, planned for all of its rows (not
  // for the first few, which would walk the whole log in order): the
  // names' visits by the index of names, then put in order.
  database.exec("SET LOCAL cursor_tuple_fraction = 1.0");
  // The setting above has to come first, since a cursor is planned when it is declared. The two
  // arrays are unnested side by side, so position i of both makes one student. IN tests
  // membership, so a student listed twice still gets each visit once.
  for_each_cursor_batch(
      database,
      std::string("SELECT ").append(visit_columns) +
          " FROM activity_visits WHERE (last_name, first_name) IN (SELECT * FROM unnest($1::text[], $2::text[])) "
          "ORDER BY visit_number",
      {Parameter::text_array(last_names), Parameter::text_array(first_names)}, [&](const postgres::Result& visits) {
        for (int row = 0; row < visits.rows(); ++row) found(visit_at(visits, row));
      });
}

// Declares, fetches until a batch is short, and closes. The callback must cope with an empty
// batch: it gets one when the query finds nothing, and also after a row count that is an exact
// multiple of cursor_batch_rows.
void for_each_cursor_batch(postgres::Connection& database, std::string_view query,
                           const std::vector<Parameter>& parameters,
                           const std::function<void(const postgres::Result& batch)>& batch) {
  // Declared without WITH HOLD, so PostgreSQL accepts it only within a transaction block and drops
  // it when that transaction ends.
  database.exec(std::string("DECLARE batched_rows NO SCROLL CURSOR FOR ").append(query), parameters);
  const std::string fetch = "FETCH FORWARD " + std::to_string(cursor_batch_rows) + " FROM batched_rows";
  for (;;) {
    const postgres::Result rows = database.exec(fetch);
    batch(rows);
    if (rows.rows() < cursor_batch_rows) break;
  }
  // Frees the name, so that the same transaction can run the next query through this function, as
  // an export does several times.
  database.exec("CLOSE batched_rows");
}

void insert_attempt_line(postgres::Connection& database, std::string_view last_name, std::string_view first_name,
                         std::string_view line) {
  database.exec("INSERT INTO attempts (last_name, first_name, line) VALUES ($1, $2, $3)",
                {Parameter::bytes(last_name), Parameter::bytes(first_name), Parameter::bytes(line)});
}

void insert_change_line(postgres::Connection& database, std::string_view line) {
  database.exec("INSERT INTO teacher_changes (line) VALUES ($1)", {Parameter::bytes(line)});
}

void insert_removed_line(postgres::Connection& database, std::string_view last_name, std::string_view first_name,
                         std::string_view line) {
  database.exec("INSERT INTO removed_students (last_name, first_name, line) VALUES ($1, $2, $3)",
                {Parameter::bytes(last_name), Parameter::bytes(first_name), Parameter::bytes(line)});
}

// A binary COPY carries no column names or types with its rows, so add_roster_row has to match
// this column list in order, count and integer width.
postgres::CopyIn copy_roster_rows(postgres::Connection& database) {
  return postgres::CopyIn(database,
                          "COPY roster_entries (entry_number, last_name, first_name, progress_file, "
                          "threshold_hundredths, unread_byte) FROM STDIN (FORMAT binary)");
}

void add_roster_row(postgres::CopyIn& copy, std::int32_t entry_number, const RosterRow& row) {
  // The count given here must equal the number of fields written below it.
  copy.begin_row(6);
  copy.integer32(entry_number);
  copy.bytes(row.last_name);
  copy.bytes(row.first_name);
  copy.bytes(row.progress_file);
  copy.integer16(row.threshold_hundredths);
  // Widened from an unsigned byte to a two-byte integer, so 200 is stored as 200 and not as a
  // negative number.
  copy.integer16(row.unread_byte);
}

postgres::CopyIn copy_progress_rows(postgres::Connection& database) {
  return postgres::CopyIn(database,
                          "COPY progress_records (progress_file, record_number, last_name, first_name, "
                          "progress_digits) FROM STDIN (FORMAT binary)");
}

// The file's name goes as plain bytes although the INSERT binds it as text: in the binary format a
// text value is simply its bytes.
void add_progress_row(postgres::CopyIn& copy, std::string_view progress_file, std::int32_t record_number,
                      const ProgressRow& row) {
  copy.begin_row(5);
  copy.bytes(progress_file);
  copy.integer32(record_number);
  copy.bytes(row.last_name);
  copy.bytes(row.first_name);
  copy.bytes(row.digits);
}

// As in insert_visit, the number is left to the table.
postgres::CopyIn copy_visits(postgres::Connection& database) {
  return postgres::CopyIn(database,
                          "COPY activity_visits (visit_time, record_number, last_name, first_name, unit, lesson, "
                          "mode, tried, right_answers, seconds) FROM STDIN (FORMAT binary)");
}

// Unit, lesson and mode travel as two-byte integers and so must lie between -32768 and 32767; the
// answer counts have four bytes and the seconds eight.
void add_visit(postgres::CopyIn& copy, const ActivityEntry& entry) {
  copy.begin_row(10);
  copy.bytes(entry.time);
  copy.integer32(entry.record_number);
  copy.bytes(entry.last_name);
  copy.bytes(entry.first_name);
  copy.integer16(entry.unit);
  copy.integer16(entry.lesson);
  copy.integer16(entry.mode);
  copy.integer32(entry.tried);
  copy.integer32(entry.right);
  copy.integer64(entry.seconds);
}

postgres::CopyIn copy_log_lines(postgres::Connection& database, LineLog log) {
  // Fixed statements, one per log.
  static constexpr std::string_view copies[] = {
      "COPY attempts (last_name, first_name, line) FROM STDIN (FORMAT binary)",
      "COPY teacher_changes (line) FROM STDIN (FORMAT binary)",
      "COPY removed_students (last_name, first_name, line) FROM STDIN (FORMAT binary)",
  };
  // The log's enum value is the index, so the statements must stand in the order attempts,
  // changes, removals.
  return postgres::CopyIn(database, copies[static_cast<std::size_t>(log)]);
}

void add_log_line(postgres::CopyIn& copy, LineLog log, std::string_view last_name, std::string_view first_name,
                  std::string_view line) {
  // A change's row has the line as its single field, and the names passed in are ignored; the
  // other two logs put the names before it.
  if (log == LineLog::changes) {
    copy.begin_row(1);
  } else {
    copy.begin_row(3);
    copy.bytes(last_name);
    copy.bytes(first_name);
  }
  copy.bytes(line);
}

// Pages like for_each_visit: column 0 is the number to go on from, column 1 the line. The
// statements are picked by the enum's value, so their order must follow LineLog.
void for_each_log_line(postgres::Connection& database, LineLog log,
                       const std::function<void(std::string_view line)>& found) {
  // Fixed statements, one per log; a batch at a time, as the visits.
  static constexpr std::string_view batches[] = {
      "SELECT attempt_number, line FROM attempts WHERE attempt_number > $1 ORDER BY attempt_number LIMIT $2",
      "SELECT change_number, line FROM teacher_changes WHERE change_number > $1 ORDER BY change_number LIMIT $2",
      "SELECT removal_number, line FROM removed_students WHERE removal_number > $1 ORDER BY removal_number "
      "LIMIT $2",
  };
  constexpr long long batch_lines = 10000;
  for (long long after = 0;;) {
    const postgres::Result lines = database.exec(batches[static_cast<std::size_t>(log)],
                                                 {Parameter::integer(after), Parameter::integer(batch_lines)});
    // The callback should copy what it wants to keep, since the batch behind the line is released
    // at the end of this turn of the loop.
    for (int row = 0; row < lines.rows(); ++row) found(lines.bytes(row, 1));
    if (lines.rows() < batch_lines) return;
    after = lines.integer(lines.rows() - 1, 0);
  }
}

}  // namespace course
