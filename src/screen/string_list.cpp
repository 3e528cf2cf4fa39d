// The four operations on StringLists: count, copy of an item, address of an item, size.
#include <cstring>
#include "screen/text_table.h"

int listCount(StringList list) {
  int count = 0;
  for (const uint8_t* p = list; *p != ListEnd; p += *p + 1) ++count;
  return count;
}

const uint8_t* listItemAt(StringList list, int n) {
  const uint8_t* p = list;
  for (int i = 0; i < n && *p != ListEnd; ++i) p += *p + 1;
  return p;
}

ListText listItem(StringList list, int n) {
  ListText out;
  // A negative index names no item: a printer index of -1 must expand to nothing.
  if (n < 0) return out;
  const uint8_t* p = listItemAt(list, n);
  if (*p == ListEnd) return out;
  out.length = *p;
  std::memcpy(out.text, p + 1, out.length);
  out.text[out.length] = '\0';
  return out;
}

int listSize(StringList list) {
  int size = 1;
  for (const uint8_t* p = list; *p != ListEnd; p += *p + 1) size += *p + 1;
  return size;
}
