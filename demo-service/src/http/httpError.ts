/** A failure meant for the client: answered with its status and {"detail": message}. */
export class HttpError extends Error {
  constructor(
    readonly status: number,
    message: string,
  ) {
    super(message);
  }
}

export const notFound = (what: string): HttpError => new HttpError(404, `${what} not found`);
export const invalid = (message: string): HttpError => new HttpError(422, message);
