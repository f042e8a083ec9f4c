// The overdue marking of receivables (TCONTREC) and payables (TCONTPAG): every
// title due before today that is neither paid nor cancelled becomes
// "ATRASADO". It runs at each start, in the loader thread on the loader's own
// connection, before those tables are read, so that the loaded rows show the
// marked state. Several desktops may mark at the same moment: the statement is
// idempotent, and a conflict with another desktop is tried again.
#pragma once

#include <QDate>
#include <QString>

class Connection;

// The due date of a title the marking has still to mark, and nothing for a
// title without state or whose state is settled, cancelled or already
// "ATRASADO" (exactly as the marking compares them). The titles' tables have
// an index on this expression: the marking reads only the titles it marks,
// however many years of titles there are.
inline const QString kVencimentoAMarcar = QStringLiteral(
    "CASE WHEN ESTADO IS NULL OR ESTADO IN ('Pago', 'pago', 'PAGO', 'Cancelado', 'cancelado', "
    "'CANCELADO', 'ATRASADO') THEN NULL ELSE DATA_VENCIMENTO END");

// Marks the overdue titles of `table` ("TCONTREC" or "TCONTPAG"); rows already
// marked are not rewritten (the same titles end "ATRASADO" as when every row
// due before today is set again). An update conflict with another desktop is tried
// again (a few times, a moment apart); any other failure, or a conflict that
// lasts, raises DatabaseError. Returns the rows changed.
int marcarTitulosAtrasados(Connection& connection, const QString& table, const QDate& today);

// The start-up marking of both tables. A table whose marking fails is left
// for the next start (its titles keep their state until then) and the
// start-up goes on; the failure is written to the program's log. Returns
// whether both tables were marked.
bool marcarAtrasadosNaPartida(Connection& connection, const QDate& today);
