// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TAVRO_LOGCORE_CONTACT_LOG_H_
#define TAVRO_LOGCORE_CONTACT_LOG_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logcore/log_rows.h"

namespace tavro {

// What one change did to the rows: rows [first, first + inserted) now
// stand where `removed` stood. A logged contact is a change at the end that
// removes nothing and inserts one row.
struct RowChange {
  std::size_t first = 0;
  std::vector<std::string> removed;
  std::size_t inserted = 0;
  // A hand edit in the log pane, which the operator saves when done with
  // the edits.
  bool by_hand = false;

  bool is_append(std::size_t row_count) const {
    return removed.empty() && inserted == 1 && first + 1 == row_count;
  }
};

// Something derived from the rows. Each view chooses how it follows a
// change: row by row, or by marking itself stale and building again when
// next asked, or on a worker.
class ContactLogView {
 public:
  virtual ~ContactLogView() = default;
  // The rows were replaced all at once: start-up, a new log, a load.
  virtual void Reset(const LogRows& rows) = 0;
  // `rows` as they stand after `change`.
  virtual void Changed(const LogRows& rows, const RowChange& change) = 0;
  // A contact is about to join the rows: a view that judges it against the
  // log before it does so here.
  virtual void Logging(const LogRows& /*rows*/, std::string_view /*row*/) {}
  // The operator is done with the hand edits so far ("Actualizare Log", the
  // close): a view that waits for them follows them here.
  virtual void HandEditsDone(const LogRows& /*rows*/) {}

  // How many times the view has read every row: each reset, and each
  // change it could not follow row by row. A logged contact or a row
  // changed in place must cost none, whatever the log holds.
  std::size_t builds() const { return builds_; }

 protected:
  void CountBuild() const { ++builds_; }

 private:
  mutable std::size_t builds_ = 0;
};

// The log's rows and the only operations that change them. Every view
// registered is told of every change, so no caller has to remember which
// view follows what.
class ContactLog {
 public:
  ContactLog() = default;
  ContactLog(const ContactLog&) = delete;
  ContactLog& operator=(const ContactLog&) = delete;

  // The view is reset with the rows as they stand and told of every change
  // from then on; it must outlive the log.
  void Register(ContactLogView& view);
  // The view is told nothing more.
  void Unregister(const ContactLogView& view);

  const LogRows& rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  void Append(std::string_view row);
  // Rows [first, first + count) (clamped to the rows) become `replacement`.
  void ReplaceRange(std::size_t first, std::size_t count,
                    std::vector<std::string> replacement);
  void ReplaceAll(LogRows rows);
  // A hand edit in the pane: as ReplaceRange, told as by hand.
  void EditByHand(std::size_t first, std::size_t count,
                  std::vector<std::string> replacement);
  void HandEditsDone();

 private:
  void Replace(std::size_t first, std::size_t count,
               std::vector<std::string> replacement, bool by_hand);

  LogRows rows_;
  std::vector<ContactLogView*> views_;
};

}  // namespace tavro

#endif  // TAVRO_LOGCORE_CONTACT_LOG_H_
