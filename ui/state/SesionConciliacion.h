#pragma once

#include <QString>
#include <map>
#include <set>

#include "domain/import/Extracto.h"
#include "domain/import/Tabla.h"

namespace tarvo::estado {

/**
 * The bank statement being matched, kept while the board moves to other screens and back:
 * the file as read, its mapping, the apartment the board chose for each line the rule left
 * unidentified, and the lines registered in this session (a line without a reference cannot
 * be found again among the payments). Lost with a restart; the payments themselves are stored.
 */
struct SesionConciliacion {
  QString archivo;
  importacion::Tabla tabla;
  QString error;
  importacion::MapeoExtracto mapeo;
  std::map<std::size_t, double> elegidos;  // credit index → apartment id
  std::set<std::size_t> registradas;       // credit indexes registered here
};

}  // namespace tarvo::estado
