// The connections of one process to one records database, shared by all of
// its stores: a classroom server runs a course (and a store) per student,
// and a connection each would take as many of the database's connections as
// the district has students at once (a server allows some hundred). A call
// of a store holds a connection only while it runs; at most
// `pool_connections` are open at once, and a call that finds them all busy
// waits for one. Idle connections stay open for the next call.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "records/postgres_connection.h"

namespace course::postgres {

inline constexpr std::size_t pool_connections = 16;

class ConnectionPool {
 public:
  // The process's pool for `conninfo`, made at its first use and kept while
  // a store holds it.
  static std::shared_ptr<ConnectionPool> of(const std::string& conninfo);

  explicit ConnectionPool(std::size_t most_open) : most_open_(most_open) {}

  // One connection of the pool for the length of a call: an idle one, or
  // none (`connection` empty: the holder connects, and what it connects is
  // given back). A connection that is broken when given back is closed.
  class Lease {
   public:
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease();
    std::optional<Connection> connection;

   private:
    friend class ConnectionPool;
    explicit Lease(ConnectionPool& pool, std::optional<Connection> idle)
        : connection(std::move(idle)), pool_(pool) {}
    ConnectionPool& pool_;
  };

  // Waits while `most_open` connections are out.
  Lease lease();

 private:
  void give_back(std::optional<Connection> connection);
  const std::size_t most_open_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::size_t out_ = 0;
  std::vector<Connection> idle_;
};

}  // namespace course::postgres
