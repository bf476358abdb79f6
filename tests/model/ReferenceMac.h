#pragma once

#include <QByteArray>

#include <cstdint>

// An independent, deliberately plain computation of the payload MAC for the tests: TEA as published by
// Wheeler and Needham, chained block by block over big-endian words.
namespace ReferenceMac
{

void tea(uint32_t v[2], const uint32_t k[4]);
QByteArray mac(const QByteArray &data, const uint32_t k[4]);

} // namespace ReferenceMac
