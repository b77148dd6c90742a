/*
 * Caps the connections in use: lease() takes a slot, and the Lease's destructor frees it through
 * give_back(), waking one waiter.
 */
#include "records/postgres_pool.h"

#include <map>

namespace course::postgres {

std::shared_ptr<ConnectionPool> ConnectionPool::of(const std::string& conninfo) {
  static std::mutex pools_mutex;
  static std::map<std::string, std::weak_ptr<ConnectionPool>> pools;
  const std::lock_guard lock(pools_mutex);
  std::weak_ptr<ConnectionPool>& kept = pools[conninfo];
  // Null for a new entry or once the pool's last holder is gone; a new pool then takes the entry.
  std::shared_ptr<ConnectionPool> pool = kept.lock();
  if (!pool) {
    pool = std::make_shared<ConnectionPool>(pool_connections);
    kept = pool;
  }
  return pool;
}

ConnectionPool::Lease ConnectionPool::lease() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [&] { return out_ < most_open_; });
  // Counted even when no idle connection is found, since the holder may then open one.
  ++out_;
  std::optional<Connection> idle;
  if (!idle_.empty()) {
    idle.emplace(std::move(idle_.back()));
    idle_.pop_back();
  }
  return Lease(*this, std::move(idle));
}

void ConnectionPool::give_back(std::optional<Connection> connection) {
  {
    const std::lock_guard lock(mutex_);
    --out_;
    // An empty or broken lease has still freed its slot above.
    if (connection && !connection->broken()) idle_.push_back(std::move(*connection));
  }
  returned_.notify_one();
}

ConnectionPool::Lease::~Lease() { pool_.give_back(std::move(connection)); }

}  // namespace course::postgres
