/*
 * Counts the server's open sockets per address and in all, and decides who gets a place when they
 * run short. admit creates an Entry that its Ticket owns, while the address's list holds it weakly
 * by serial, so that evict_for can find the oldest waiting one. Tickets then move their entry
 * between waiting and working, to another address or to a teacher's place, and release it at the
 * end. One mutex guards all the counts, and an entry's `counted` flag tells whether it still takes
 * part in them.
 */
#include "server/connection_limits.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace classroom {

// With 1024 descriptors, 10 open and 40 students, 28 are reserved and 986 left, so the plan is 96
// sockets, 40 students and 56 waiting. With only 64 descriptors, 26 are left, which gives 9
// students and 17 waiting.
SocketPlan plan_sockets(std::size_t open_file_limit, std::size_t open_now, std::size_t max_students,
                        std::size_t per_address) {
  // Descriptors of the record files saves hold at once, of refusals being
  // answered, the spare one and a few for the system's own use.
  constexpr std::size_t kept_back = 8 + 8 + 4;
  constexpr std::size_t least_waiting = 8;
  SocketPlan plan;
  const std::size_t reserved = kept_back + plan.limits.teacher_places;
  // The sizes are unsigned: comparing before subtracting keeps a low limit from wrapping round to
  // a huge budget.
  const std::size_t budget = open_file_limit > open_now + reserved ? open_file_limit - open_now - reserved : 0;
  const std::size_t sockets = std::min(2 * max_students + 16, budget);
  plan.students = std::min(max_students, sockets > least_waiting ? (sockets - least_waiting) / 2 : 0);
  plan.limits.max_sockets = sockets;
  plan.limits.max_waiting = sockets - plan.students;
  plan.limits.per_address = per_address;
  plan.limits.waiting_per_address = std::max<std::size_t>(2, per_address / 2);
  return plan;
}

const char* refusal_text(Refusal refusal) {
  return refusal == Refusal::full ? "The class is full: every place on this server is taken. Try again in a while."
                                  : "Too many connections from this computer: close some of its course pages.";
}

// The defaulted move constructor empties the source's entry_ but leaves its limits_ set, which is
// why the methods here test both pointers.
ConnectionLimits::Ticket& ConnectionLimits::Ticket::operator=(Ticket&& other) noexcept {
  if (this != &other) {
    // The place held so far is given back first; overwriting entry_ without this would leave it
    // counted for good.
    if (limits_ != nullptr && entry_ != nullptr) limits_->release(entry_);
    limits_ = std::exchange(other.limits_, nullptr);
    entry_ = std::move(other.entry_);
  }
  return *this;
}

ConnectionLimits::Ticket::~Ticket() {
  if (limits_ != nullptr && entry_ != nullptr) limits_->release(entry_);
}

void ConnectionLimits::Ticket::set_eviction(std::function<void()> close) {
  if (limits_ == nullptr || entry_ == nullptr) return;
  std::lock_guard lock(limits_->mutex_);
  entry_->evict = std::move(close);
}

void ConnectionLimits::Ticket::working() {
  if (limits_ != nullptr && entry_ != nullptr) limits_->set_waiting(entry_, false);
}

void ConnectionLimits::Ticket::waiting() {
  if (limits_ != nullptr && entry_ != nullptr) limits_->set_waiting(entry_, true);
}

bool ConnectionLimits::Ticket::move_to(const std::string& address_key) {
  if (limits_ == nullptr || entry_ == nullptr) return true;
  ConnectionLimits& limits = *limits_;
  std::lock_guard lock(limits.mutex_);
  Entry& entry = *entry_;
  if (!entry.counted || entry.teacher || entry.key == address_key) return true;
  // This creates an empty record for an address not seen before, so a refusal has to erase it
  // again.
  Address& to = limits.addresses_[address_key];
  if (limits.limited(address_key) &&
      (to.sockets >= limits.config_.per_address ||
       (entry.waiting && to.waiting >= limits.config_.waiting_per_address))) {
    if (to.sockets == 0) limits.addresses_.erase(address_key);
    return false;
  }
  // Only the per-address counts change, since the totals hold the same socket either way. Erasing
  // the old record leaves `to` valid, as map references survive changes to other elements.
  auto from = limits.addresses_.find(entry.key);
  --from->second.sockets;
  if (entry.waiting) {
    --from->second.waiting;
    from->second.waiting_entries.erase(entry.serial);
    ++to.waiting;
    // The serial goes along, so the socket keeps its age among the new address's waiting ones.
    to.waiting_entries.emplace(entry.serial, entry_);
  }
  if (from->second.sockets == 0) limits.addresses_.erase(from);
  ++to.sockets;
  entry.key = address_key;
  return true;
}

bool ConnectionLimits::Ticket::take_teacher_place() {
  if (limits_ == nullptr || entry_ == nullptr) return true;
  ConnectionLimits& limits = *limits_;
  std::lock_guard lock(limits.mutex_);
  Entry& entry = *entry_;
  if (!entry.counted || entry.teacher) return true;
  if (limits.teacher_sockets_ >= limits.config_.teacher_places) return false;
  limits.forget_locked(entry);
  // forget_locked has cleared this flag; unless it is set again, release would return early and
  // the teacher's place would never come back.
  entry.counted = true;
  entry.teacher = true;
  entry.evict = nullptr;
  ++limits.teacher_sockets_;
  return true;
}

std::variant<ConnectionLimits::Ticket, Refusal> ConnectionLimits::admit(const std::string& address_key) {
  std::vector<std::function<void()>> evictions;
  auto place = admit_locked(address_key, evictions);
  // Run without the lock: a pushed-out session may be destroyed in there,
  // giving its own ticket back.
  for (auto& evict : evictions) evict();
  return place;
}

std::variant<ConnectionLimits::Ticket, Refusal> ConnectionLimits::admit_locked(
    const std::string& address_key, std::vector<std::function<void()>>& evictions) {
  std::lock_guard lock(mutex_);
  const bool limited_here = limited(address_key);
  const auto found = addresses_.find(address_key);
  const std::size_t own_sockets = found == addresses_.end() ? 0 : found->second.sockets;
  const std::size_t own_waiting = found == addresses_.end() ? 0 : found->second.waiting;
  // An address at its own limit is refused before anyone is pushed out for it.
  if (limited_here && (own_sockets >= config_.per_address || own_waiting >= config_.waiting_per_address))
    return Refusal::too_many_from_address;
  // set_waiting checks no limit when a kept connection goes back to waiting, so waiting_ can stand
  // above max_waiting and one newcomer may need several rounds.
  while (waiting_ >= config_.max_waiting || sockets_ >= config_.max_sockets) {
    if (!evict_for(address_key, evictions)) {
      // own_waiting is still right after evictions, because evict_for never takes a socket from
      // the newcomer's address.
      return waiting_ >= config_.max_waiting && limited_here && own_waiting > 0 ? Refusal::too_many_from_address
                                                                                : Refusal::full;
    }
  }
  auto entry = std::make_shared<Entry>();
  entry->key = address_key;
  entry->serial = next_serial_++;
  Address& address = addresses_[address_key];
  ++address.sockets;
  ++address.waiting;
  address.waiting_entries.emplace(entry->serial, entry);
  ++sockets_;
  ++waiting_;
  return Ticket(this, std::move(entry));
}

bool ConnectionLimits::evict_for(const std::string& newcomer, std::vector<std::function<void()>>& evictions) {
  const auto own = addresses_.find(newcomer);
  // A newcomer with 1 waiting socket would then hold 2, so an address with 3 gives one up, while
  // one with 2 does not. Among equally heavy addresses the first in key order is chosen.
  const std::size_t own_waiting = own == addresses_.end() ? 0 : own->second.waiting;
  auto heaviest = addresses_.end();
  for (auto it = addresses_.begin(); it != addresses_.end(); ++it)
    if (it->second.waiting > 0 && (heaviest == addresses_.end() || it->second.waiting > heaviest->second.waiting))
      heaviest = it;
  // A computer with one waiting socket is never pushed out: only one that
  // holds more than the newcomer would then hold.
  if (heaviest == addresses_.end() || heaviest->first == newcomer || heaviest->second.waiting < 2 ||
      heaviest->second.waiting <= own_waiting + 1)
    return false;
  const auto oldest = heaviest->second.waiting_entries.begin();
  const std::shared_ptr<Entry> entry = oldest->second.lock();
  heaviest->second.waiting_entries.erase(oldest);
  if (entry == nullptr) return true;  // being given back right now
  // The closer is moved out and only collected here; admit runs it once the lock is free.
  if (entry->evict) evictions.push_back(std::move(entry->evict));
  // The pushed-out socket still has its ticket; with this flag cleared, that ticket's later calls
  // leave the counts alone.
  entry->counted = false;
  --heaviest->second.sockets;
  --heaviest->second.waiting;
  --sockets_;
  --waiting_;
  if (heaviest->second.sockets == 0) addresses_.erase(heaviest);
  return true;
}

void ConnectionLimits::release(const std::shared_ptr<Entry>& entry) {
  std::lock_guard lock(mutex_);
  if (!entry->counted) return;
  if (entry->teacher) {
    entry->counted = false;
    --teacher_sockets_;
    return;
  }
  forget_locked(*entry);
}

// The entry must be counted and hold a common place, since its address's record is used without a
// check that it exists.
void ConnectionLimits::forget_locked(Entry& entry) {
  entry.counted = false;
  auto address = addresses_.find(entry.key);
  --address->second.sockets;
  --sockets_;
  if (entry.waiting) {
    --address->second.waiting;
    address->second.waiting_entries.erase(entry.serial);
    --waiting_;
    entry.waiting = false;
  }
  if (address->second.sockets == 0) addresses_.erase(address);
}

void ConnectionLimits::set_waiting(const std::shared_ptr<Entry>& entry, bool waiting) {
  std::lock_guard lock(mutex_);
  // Repeated calls change nothing: a new entry already waits when its session first calls
  // waiting(), and would otherwise be counted twice.
  if (!entry->counted || entry->teacher || entry->waiting == waiting) return;
  entry->waiting = waiting;
  Address& address = addresses_[entry->key];
  if (waiting) {
    ++address.waiting;
    ++waiting_;
    address.waiting_entries.emplace(entry->serial, entry);
  } else {
    --address.waiting;
    --waiting_;
    address.waiting_entries.erase(entry->serial);
  }
}

// Common places only; a socket moved to a teacher's place has left this count.
std::size_t ConnectionLimits::sockets() {
  std::lock_guard lock(mutex_);
  return sockets_;
}

std::size_t ConnectionLimits::teacher_sockets() {
  std::lock_guard lock(mutex_);
  return teacher_sockets_;
}

}  // namespace classroom
