# SPDX-License-Identifier: GPL-3.0-or-later
"""One call to fldigi's XML-RPC interface, made by Python's own client so
that the tests set up and read fldigi by other means than the program's.

Usage: fldigi_remote.py HOST:PORT METHOD [ARGUMENT...]
An argument "d:3580000" is a double, "i:5" an integer, any other a string.
Prints the answer (a byte answer as its Latin-1 text); exits 1 on a fault
or when fldigi cannot be reached within a few seconds.
"""
import socket
import sys
import xmlrpc.client


def argument(text):
    if text.startswith("d:"):
        return float(text[2:])
    if text.startswith("i:"):
        return int(text[2:])
    return text


def main():
    address, method, *arguments = sys.argv[1:]
    # The client's connection takes the socket module's default timeout.
    socket.setdefaulttimeout(5)
    proxy = xmlrpc.client.ServerProxy("http://" + address + "/RPC2")
    try:
        answer = getattr(proxy, method)(*[argument(a) for a in arguments])
    except (OSError, xmlrpc.client.Error) as error:
        print(f"fldigi_remote: {method}: {error}", file=sys.stderr)
        return 1
    if isinstance(answer, xmlrpc.client.Binary):
        answer = answer.data.decode("latin-1")
    print("" if answer is None else answer, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
