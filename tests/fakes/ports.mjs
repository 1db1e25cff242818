// The built-in ports of the print peers are fixed; a fake that cannot take
// one says so instead of letting a test talk to something else.
export function listenOrExplain(server, port, what) {
  return new Promise((resolve, reject) => {
    const onError = (error) => {
      server.off('listening', onListening);
      reject(error.code === 'EADDRINUSE' ? new Error(`${what}: 127.0.0.1:${port} is already taken; stop what holds it`) : error);
    };
    const onListening = () => {
      server.off('error', onError);
      resolve(server.address().port);
    };
    server.once('error', onError);
    server.once('listening', onListening);
    server.listen(port, '127.0.0.1');
  });
}
