#pragma once

#include "network/packetassembler.h"

#include <QHash>

class packetUdp;
class udpFragment;

// The multi-piece packets a worker is collecting, one assembler per packet number, so that a
// piece of another packet (a notice under number 0, say) never discards the pieces collected
// for an answer. Under a request's number it also remembers the packet completed last: late
// copies of its pieces would otherwise start a collection that never ends.
class packetAssemblers
{
public:
    enum class Result { Incomplete, Complete, Refused, Duplicate };

    // With the last piece, fills packet with that piece's header and the uncompressed payload.
    Result Add(const udpFragment &piece, packetUdp *packet);
    // A number taken anew belongs to another request: what was kept under it goes.
    void Forget(quint8 number);
    // Drops the collections of numbers no answer can come under any more.
    void KeepOnly(quint8 awaited);
    void KeepOnly(const QList<quint8> &awaited);

    const packetAssembler *Find(quint8 number) const;
    // A collection still missing pieces, the awaited number's first; null when there is none.
    const packetAssembler *Unfinished(quint8 awaited) const;

private:
    struct Entry
    {
        packetAssembler assembler;
        bool completed = false;
        qint8 code = 0;
        qint8 subcode = 0;
        int count = 0;
    };

    QHash<quint8, Entry> m_entries;
};
