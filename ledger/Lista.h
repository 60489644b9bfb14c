#pragma once

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace ledger {

/**
 * A list of records whose copies share the records they have not changed. The records sit in
 * blocks of `kBloque` (the last block may hold fewer); a copy of the list copies only the
 * block pointers, and changing a record copies only its block when another list still holds
 * it. A payment on a list of 80,000 receipts therefore makes a new list that shares all blocks
 * but the ones it wrote, and the old list, still held by a document being written on another
 * thread, stays as it was.
 *
 * Reading is as for a vector (`size`, `[]`, iteration). Writing is explicit: `editar(i)` gives
 * the record to change, `push_back` adds at the end, `erase_if` removes.
 */
template <class T>
class Lista {
  struct Bloque {
    std::vector<T> items;
  };

 public:
  static constexpr std::size_t kBloque = 64;
  using value_type = T;
  using size_type = std::size_t;

  /** Walks the blocks in order; every block but the last is full. */
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    reference operator*() const { return (*m_b)->items[m_j]; }
    pointer operator->() const { return &(*m_b)->items[m_j]; }
    reference operator[](difference_type d) const { return *(*this + d); }
    const_iterator& operator++() {
      if (++m_j == kBloque) {
        ++m_b;
        m_j = 0;
      }
      return *this;
    }
    const_iterator operator++(int) {
      auto t = *this;
      ++*this;
      return t;
    }
    const_iterator& operator--() {
      if (m_j == 0) {
        --m_b;
        m_j = kBloque;
      }
      --m_j;
      return *this;
    }
    const_iterator operator--(int) {
      auto t = *this;
      --*this;
      return t;
    }
    const_iterator& operator+=(difference_type d) {
      const difference_type i = indice() + d;
      m_b = m_base + i / static_cast<difference_type>(kBloque);
      m_j = static_cast<std::size_t>(i % static_cast<difference_type>(kBloque));
      return *this;
    }
    const_iterator& operator-=(difference_type d) { return *this += -d; }
    friend const_iterator operator+(const_iterator a, difference_type d) { return a += d; }
    friend const_iterator operator+(difference_type d, const_iterator a) { return a += d; }
    friend const_iterator operator-(const_iterator a, difference_type d) { return a -= d; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return a.indice() - b.indice();
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.m_b == b.m_b && a.m_j == b.m_j;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.indice() <=> b.indice();
    }

   private:
    friend class Lista;
    using Ptr = const std::shared_ptr<Bloque>*;
    const_iterator(Ptr base, std::size_t i)
        : m_base(base), m_b(base + i / kBloque), m_j(i % kBloque) {}
    [[nodiscard]] difference_type indice() const {
      return (m_b - m_base) * static_cast<difference_type>(kBloque) +
             static_cast<difference_type>(m_j);
    }

    Ptr m_base = nullptr;
    Ptr m_b = nullptr;
    std::size_t m_j = 0;
  };
  using iterator = const_iterator;

  Lista() = default;
  Lista(std::initializer_list<T> v) {
    for (const T& x : v) push_back(x);
  }
  template <class It>
  Lista(It desde, It hasta) {
    for (; desde != hasta; ++desde) push_back(*desde);
  }
  /** The records of `v`, in order (a vector is what tests and readers build). */
  Lista(std::vector<T> v) {
    m_bloques.reserve((v.size() + kBloque - 1) / kBloque);
    for (T& x : v) push_back(std::move(x));
  }

  [[nodiscard]] std::size_t size() const { return m_n; }
  [[nodiscard]] bool empty() const { return m_n == 0; }
  [[nodiscard]] const T& operator[](std::size_t i) const {
    return m_bloques[i / kBloque]->items[i % kBloque];
  }
  [[nodiscard]] const T& front() const { return (*this)[0]; }
  [[nodiscard]] const T& back() const { return (*this)[m_n - 1]; }
  [[nodiscard]] const_iterator begin() const { return {m_bloques.data(), 0}; }
  [[nodiscard]] const_iterator end() const { return {m_bloques.data(), m_n}; }
  [[nodiscard]] auto rbegin() const { return std::reverse_iterator<const_iterator>(end()); }
  [[nodiscard]] auto rend() const { return std::reverse_iterator<const_iterator>(begin()); }

  /** The record at `i`, to be changed; its block is copied first if another list holds it. */
  T& editar(std::size_t i) { return propio(i / kBloque).items[i % kBloque]; }

  void push_back(T x) {
    if (m_n % kBloque == 0) {
      auto b = std::make_shared<Bloque>();
      b->items.reserve(kBloque);
      m_bloques.push_back(std::move(b));
    }
    propio(m_bloques.size() - 1).items.push_back(std::move(x));
    ++m_n;
  }
  /** Adds a record made in place at the end and gives it to be filled. */
  template <class... A>
  T& emplace_back(A&&... a) {
    push_back(T(std::forward<A>(a)...));
    return m_bloques.back()->items.back();
  }
  void reserve(std::size_t n) { m_bloques.reserve((n + kBloque - 1) / kBloque); }
  void clear() {
    m_bloques.clear();
    m_n = 0;
  }

  /**
   * Removes the records `quitar` accepts and returns how many. The blocks before the first
   * removed record stay shared; the rest of the list is laid out anew.
   */
  template <class P>
  std::size_t erase_if(P quitar) {
    std::size_t primero = 0;
    while (primero < m_n && !quitar((*this)[primero])) ++primero;
    if (primero == m_n) return 0;
    const std::size_t desde = primero / kBloque * kBloque;
    Lista resto;
    resto.m_bloques.assign(m_bloques.begin(),
                           m_bloques.begin() + static_cast<std::ptrdiff_t>(desde / kBloque));
    resto.m_n = desde;
    // `quitar` sees each record once, in order, as std::erase_if does.
    for (std::size_t i = desde; i < primero; ++i) resto.push_back((*this)[i]);
    for (std::size_t i = primero + 1; i < m_n; ++i) {
      if (!quitar((*this)[i])) resto.push_back((*this)[i]);
    }
    const std::size_t quitados = m_n - resto.m_n;
    *this = std::move(resto);
    return quitados;
  }

  /** The number of blocks, and whether block `k` is the very same in both lists. */
  [[nodiscard]] std::size_t bloques() const { return m_bloques.size(); }
  [[nodiscard]] bool mismoBloque(const Lista& otra, std::size_t k) const {
    return k < m_bloques.size() && k < otra.m_bloques.size() && m_bloques[k] == otra.m_bloques[k];
  }

  [[nodiscard]] std::vector<T> vector() const { return {begin(), end()}; }

 private:
  Bloque& propio(std::size_t k) {
    auto& b = m_bloques[k];
    if (b.use_count() != 1) {
      auto copia = std::make_shared<Bloque>();
      copia->items.reserve(kBloque);
      copia->items = b->items;
      b = std::move(copia);
    } else {
      // The last other holder may have let go on another thread: see its reads finished
      // before writing here.
      std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *b;
  }

  std::vector<std::shared_ptr<Bloque>> m_bloques;
  std::size_t m_n = 0;
};

template <class T, class P>
std::size_t erase_if(Lista<T>& l, P quitar) {
  return l.erase_if(std::move(quitar));
}

}  // namespace ledger
