#!/usr/bin/python3
"""A DNS server for the end-to-end tests: chosen names, chosen addresses, answers held.

Usage: dns_server.py ADDRESS ZONE LOG

ZONE has one name a line: "NAME WHEN [ADDRESS ...]". A listed name with
addresses is answered with those A records, in that order; a name listed
without addresses, or not listed, gets NXDOMAIN. WHEN is "held": the answers
to NAME wait until the test releases it by writing "NAME" as a line to the
FIFO LOG.release, and are sent at once from then on; or a delay in
milliseconds ("0": at once), each question waiting on a thread of its own
(for the benchmarks: a test waits for events, not for time).
LOG gets one line per question, "NAME TYPE TIME", as it arrives, and one per
answer sent, "answered NAME TYPE TIME"; TIME in seconds since the epoch.
"""
import os
import socket
import sys
import threading
import time

from dnslib import QTYPE, RCODE, RR, A, DNSError, DNSRecord


def read_zone(path):
    zone = {}
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if fields:
                held = fields[1] == "held"
                delay = 0 if held else int(fields[1]) / 1000
                zone[fields[0].lower().rstrip(".")] = (held, delay, fields[2:])
    return zone


def answer(query, addresses):
    """The reply to QUERY: the A records of ADDRESSES, in their order; NXDOMAIN without any."""
    reply = query.reply()
    if not addresses:
        reply.header.rcode = RCODE.NXDOMAIN
    elif query.q.qtype == QTYPE.A:
        for address in addresses:
            reply.add_answer(RR(query.q.qname, QTYPE.A, rdata=A(address), ttl=60))
    return reply.pack()


class Server:
    def __init__(self, address, zone, log_path):
        self.zone = zone
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind((address, 53))
        self.log = open(log_path, "a", buffering=1)
        self.lock = threading.Lock()
        self.held = {name: [] for name, (held, _, _) in zone.items() if held}

    def note(self, line):
        with self.lock:
            self.log.write(f"{line} {time.time():.3f}\n")

    def send(self, name, qtype, reply, client):
        self.socket.sendto(reply, client)
        self.note(f"answered {name} {qtype}")

    def serve(self):
        while True:
            packet, client = self.socket.recvfrom(512)
            try:
                query = DNSRecord.parse(packet)
            except DNSError:
                continue
            name, qtype = str(query.q.qname).lower().rstrip("."), QTYPE.get(query.q.qtype)
            self.note(f"{name} {qtype}")
            _, delay, addresses = self.zone.get(name, (False, 0, []))
            reply = (name, qtype, answer(query, addresses), client)
            with self.lock:
                waiting = self.held.get(name)
                if waiting is not None:
                    waiting.append(reply)
                    continue
            if delay:
                threading.Timer(delay, self.send, reply).start()
            else:
                self.send(*reply)

    def release(self, release_path):
        while True:
            with open(release_path) as requests:  # each writer's lines, then its end
                for line in requests:
                    with self.lock:
                        waiting = self.held.pop(line.strip().lower(), [])
                    for reply in waiting:
                        self.send(*reply)


def main():
    address, zone_path, log_path = sys.argv[1:4]
    server = Server(address, read_zone(zone_path), log_path)
    release_path = log_path + ".release"
    os.mkfifo(release_path)
    threading.Thread(target=server.release, args=(release_path,), daemon=True).start()
    print("ready", flush=True)
    server.serve()


if __name__ == "__main__":
    main()
