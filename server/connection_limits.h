// How many sockets the server holds, and for whom. Every accepted socket
// holds a ticket here, counted under its client's address key. A socket
// "waits" until it has sent a request or, as a student's WebSocket, taken
// up a course; waiting sockets are the cheap ones to hold open (an idle or
// slow-header connection), so they are bounded per address and in all, and
// when the waiting places are taken a new socket pushes out the oldest
// waiting one of the address holding most (two or more, and more than the
// newcomer would). So no computer, nor a few, can hold the places that a
// returning student, a new one or the teacher needs; past every limit the
// new socket is told why (Refusal) instead of hanging.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace classroom {

struct ConnectionLimitsConfig {
  std::size_t max_sockets = 96;          // every socket at once
  std::size_t max_waiting = 56;          // of them, waiting ones
  std::size_t per_address = 16;          // sockets of one address
  std::size_t waiting_per_address = 8;   // of them, waiting ones
  // Kept beside every other limit for a signed-in teacher's live sockets
  // (the class's feed, the views of a student's screen), so that watching
  // takes no student's place and a full class does not lock the teacher out.
  std::size_t teacher_places = 8;
  std::string unlimited_key;             // an address counted only in all (a trusted proxy's)
};

enum class Refusal {
  full,                     // "The class is full"
  too_many_from_address,    // "Too many connections from this computer"
};

// The sockets a server of `max_students` can hold with `open_file_limit`
// descriptors of which `open_now` are taken: a course's page and one more
// each (its page's files, a reconnection), a few waiting ones, and room
// kept for the record files that saves open and for refusals' answers.
// `students` is max_students or, when the limit is too low, as many as fit.
struct SocketPlan {
  std::size_t students = 0;
  ConnectionLimitsConfig limits;
};
SocketPlan plan_sockets(std::size_t open_file_limit, std::size_t open_now, std::size_t max_students,
                        std::size_t per_address);

// What a page is told past a limit, as an HTTP answer's text.
const char* refusal_text(Refusal refusal);

class ConnectionLimits {
  struct Entry;

 public:
  explicit ConnectionLimits(ConnectionLimitsConfig config) : config_(std::move(config)) {}

  // One socket's place; given back when destroyed.
  class Ticket {
   public:
    Ticket() = default;
    Ticket(Ticket&& other) noexcept = default;
    Ticket& operator=(Ticket&& other) noexcept;
    ~Ticket();
    // What pushes the socket out (posted to its own executor by the
    // caller's closure); runs at most once, on the thread that admits a
    // newer socket, with no lock of the limits held.
    void set_eviction(std::function<void()> close);
    // The socket has a request to answer or a course: it is no longer
    // pushed out. `waiting()` again while it waits for the next request.
    void working();
    void waiting();
    // Counts the socket under another address (a trusted proxy's client);
    // false, the ticket unchanged, when that address holds its share.
    bool move_to(const std::string& address_key);
    // Moves the socket (a signed-in teacher's, working) from the common
    // places to the teacher's; false, the ticket unchanged, when those are
    // all taken.
    bool take_teacher_place();

   private:
    friend class ConnectionLimits;
    Ticket(ConnectionLimits* limits, std::shared_ptr<Entry> entry) : limits_(limits), entry_(std::move(entry)) {}
    ConnectionLimits* limits_ = nullptr;
    std::shared_ptr<Entry> entry_;
  };

  // A place for a new socket of `address_key`, or why there is none.
  std::variant<Ticket, Refusal> admit(const std::string& address_key);

  std::size_t sockets();
  std::size_t teacher_sockets();

 private:
  struct Entry {
    std::string key;
    bool waiting = true;
    bool counted = true;       // false once given back or pushed out
    bool teacher = false;      // holds one of the teacher's places, not the common ones
    std::uint64_t serial = 0;  // order of admission, oldest first
    std::function<void()> evict;
  };
  struct Address {
    std::size_t sockets = 0;
    std::size_t waiting = 0;
    std::map<std::uint64_t, std::weak_ptr<Entry>> waiting_entries;  // by serial
  };
  std::variant<Ticket, Refusal> admit_locked(const std::string& address_key,
                                             std::vector<std::function<void()>>& evictions);
  // Takes the oldest waiting socket of the address holding most waiting
  // ones out of the count, its closer added to `evictions`, unless that
  // is `newcomer` (or holds no more than it). Called with the lock held;
  // true when one was taken out.
  bool evict_for(const std::string& newcomer, std::vector<std::function<void()>>& evictions);
  void release(const std::shared_ptr<Entry>& entry);
  // Takes a common place's entry out of the counts. Called with the lock held.
  void forget_locked(Entry& entry);
  void set_waiting(const std::shared_ptr<Entry>& entry, bool waiting);
  bool limited(const std::string& key) const { return key != config_.unlimited_key; }

  const ConnectionLimitsConfig config_;
  std::mutex mutex_;
  std::map<std::string, Address, std::less<>> addresses_;
  std::size_t sockets_ = 0;
  std::size_t waiting_ = 0;
  std::size_t teacher_sockets_ = 0;
  std::uint64_t next_serial_ = 0;
};

}  // namespace classroom
